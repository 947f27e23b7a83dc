// The core's commands: clicks on the in-board menu and commands given by message code.
#include <string>
#include <vector>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/boardStyles.h"
#include "engine/myEnv.h"
#include "engine/xbase.h"

namespace {

constexpr int HANDLED = XBase::HANDLED;
// A press this long, in seconds, closes the menu after its command.
constexpr double LONG_PRESS = 1.0;
// Room of the move explanation.
constexpr int WHY_SIZE = 2048;

// Marks only the item clicked last, in the menu that holds it.
void markClickedOnly()
{
    if (MyMenuP::s_selected)
        MyMenuP::s_selected->selectChoosenOnly();
}

// Turns a colour scheme's message code into the index that selectStyle takes. The -1 for every
// other code lets onCommand try this first and go on to its own switch when the code is no scheme.
int styleOf(int code)
{
    switch (code) {
    case MSG_CLRSH_DESERT:
        return 0;
    case MSG_CLRSH_FOREST:
        return 1;
    case MSG_CLRSH_SNOW:
        return 2;
    case MSG_CLRSH_ORANGE:
        return 3;
    case MSG_CLRSH_SEA:
        return 4;
    case MSG_CLRSH_WOOD:
        return 5;
    default:
        return -1;
    }
}

}  // namespace

// Handles a release in stages: a shown text, then level and size items, then the game's own
// options menu, and last the general commands of onCommand. An answer of 0 means the click was
// dealt with but the menu stays open.
int XBase::onClick(int x, int y)
{
    // A text is shown: any click takes it away.
    if (m_mode == MODE_TEXT) {
        // Both are emptied because isTextShown holds while either one has content.
        MyMenuP::s_text.clear();
        MyMenuP::s_textCode.clear();
        m_mode = MODE_PLAY;
        return HANDLED;
    }

    // Taken before the click is passed on, so the press duration below belongs to the menu that
    // was current at the press, even if the click opens another.
    MyMenuP* menu = sg::getMenu();
    const int code = sg::onMenuClick(x, y);
    const bool closing = (menu && menu->m_pressDuration >= LONG_PRESS) || MyMenuP::s_isDoubleClick;
    // A level picked with a 0.3 second press answers 0; one held for 1.0 second or more, or
    // double-clicked, answers HANDLED.
    const int closed = closing ? HANDLED : 0;
    MenuItem* item = MyMenuP::s_selectedMenu;

    // A level.
    if (code == MenuItem::CODE_LEVEL) {
        m_menuLevel.select(false);
        if (item) {
            item->m_selected = true;
            if (m_pGame && item->m_value != m_pGame->m_level)
                m_pGame->setLevel(item->m_value);
        }
        return closed;
    }

    // A board size.
    if (code == MenuItem::CODE_SIZE) {
        if (!m_pGame || !item)
            return closed;
        // A flat table of row and column pairs: item value 2 reads sizes[4] and sizes[5]. A
        // missing table, an index out of range or the present size leaves other false, so the
        // person is not asked.
        const int* sizes = m_pGame->m_sizes;
        const int i = item->m_value;
        const bool other = sizes && i >= 0 && i < m_pGame->sizeCount() &&
                           (sizes[2 * i] != m_pGame->m_rows || sizes[2 * i + 1] != m_pGame->m_cols);
        if (other && !m_pGame->mayStartNewGame()) {
            m_pGame->getGameMenu();  // the menu marks the size kept
            return HANDLED;
        }
        // The size must be set before startNewGame, which then begins on the new board. When the
        // game refuses it, the game in progress goes on.
        if (!m_pGame->setSizes(i))
            return closed;
        m_engine.startNewGame();
        markClickedOnly();
        return HANDLED;
    }

    // An item of the game's own options menu goes to the game.
    const bool itemClicked =
        code != MyMenuP::NOTHING_HIT && code != MyMenuP::MENU_CHANGED && code != MyMenuP::CANCELLED;
    // Type 1 is what selectMenuProperty sets for the game's own menu. Level and size items have
    // already returned, so the game's onCommand never gets them from here.
    if (itemClicked && m_menuType == 1) {
        if (code == MyMenuP::SUBMENU_OPENED)
            return closed;
        // A result other than COMMAND_DONE or COMMAND_MENU_STAYS, as when no game is current,
        // falls through to the general commands below.
        const int result = m_pGame ? m_pGame->onCommand(code, item) : BaseGame::COMMAND_NOT_MINE;
        m_propertyMenu = false;
        MyMenuP::s_me = &m_menuMain;
        if (result == BaseGame::COMMAND_DONE)
            return HANDLED;
        if (result == BaseGame::COMMAND_MENU_STAYS)
            return closed;
    }

    // Negative codes go back to the caller unchanged; only codes from 0 up reach onCommand.
    if (code < 0)
        return code;
    const int result = onCommand(code);
    if (result < 0)
        return result;
    return closing ? HANDLED : result;
}

// Tries the colour schemes, then the fixed commands, then the names of the games. The answer is
// HANDLED except for MSG_GAME_APPL and MSG_GAME_WEB, whose own code goes back for the caller to
// act on.
int XBase::onCommand(int code)
{
    BaseBoard* board = m_pBoard;
    BaseGame* game = m_pGame;
    const bool setupMode = board && board->m_setupState == 1;

    const int style = styleOf(code);
    if (style >= 0) {
        zu::boardStyles().selectStyle(style);
        return HANDLED;
    }

    switch (code) {
    case MSG_CHANGE_PLAYER:
        if (setupMode) {
            board->m_setupSide ^= 1;
            board->refresh();
        }
        return HANDLED;
    case MSG_CLEAR:
        if (setupMode) {
            board->setBoardTo(STONE_FREE);
            board->refresh();
        }
        return HANDLED;
    case MSG_COMPUTER_YOU:
    case MSG_YOU_COMPUTER:
    case MSG_YOU_PARTNER:
        if (board) {
            // MSG_COMPUTER_YOU gives flags 1 and 0, MSG_YOU_COMPUTER 0 and 1, MSG_YOU_PARTNER 0
            // and 0. They are set before isComputerToMove reads them, so a side just given to the
            // computer moves at once if it is its turn.
            board->m_players[0].m_isComputer = code == MSG_COMPUTER_YOU ? 1 : 0;
            board->m_players[1].m_isComputer = code == MSG_YOU_COMPUTER ? 1 : 0;
            if (code != MSG_YOU_PARTNER && isComputerToMove())
                m_engine.runComputer(MOVE_REAL);
        }
        return HANDLED;
    // Steps through the game go by whole turns; what the prompt said is over.
    case MSG_FORWARD:
        clearPrompt();
        m_engine.forwardTurn(true);
        return HANDLED;
    case MSG_UNDO:
        clearPrompt();
        m_engine.backTurn(true);
        return HANDLED;
    case MSG_TO_BEGIN:
        clearPrompt();
        m_engine.takeBackAll(true);
        return HANDLED;
    case MSG_TO_END:
        clearPrompt();
        m_engine.toLastMove();
        return HANDLED;
    case MSG_FROM_BOTTOM:
    case MSG_FROM_TOP:
        markClickedOnly();
        if (board)
            board->setRowStartFromTop(code == MSG_FROM_TOP);
        return HANDLED;
    case MSG_GENERAL_INFORMATION:
        if (game)
            MyMenuP::s_textCode = game->m_infoKey;
        return HANDLED;
    case MSG_GOAL:
        if (game)
            MyMenuP::s_textCode = game->m_goalKey;
        return HANDLED;
    case MSG_RULES:
        if (game)
            MyMenuP::s_textCode = game->m_rulesKey;
        return HANDLED;
    case MSG_NO:
    case MSG_YES:
        markClickedOnly();
        // Yes and No are shared by several menus, so the menu clicked last decides which setting
        // changes.
        if (MyMenuP::s_selected == &m_menuSounds)
            m_sound = code == MSG_YES;
        else if (MyMenuP::s_selected == &m_menuAnimation)
            m_engine.m_animate = code == MSG_YES;
        return HANDLED;
    case MSG_OFF:
        // A refused position keeps set-up mode open with the reason shown.
        if (board && game && MyMenuP::s_selected && MyMenuP::s_selected->m_kind == m_menuSetup.m_kind)
            board->setSetupMode(2);
        return HANDLED;
    case MSG_ON:
        if (board && MyMenuP::s_selected == &m_menuSetup)
            board->setSetupMode(1);
        return HANDLED;
    case MSG_RESTART:
        if (game) {
            // The new game comes first, so that isComputerToMove looks at its side to move and not
            // at that of the old position.
            m_engine.startNewGame();
            if (isComputerToMove() && game->m_computerOpponent)
                m_engine.runComputer(MOVE_REAL);
        }
        return HANDLED;
    case MSG_GAME_APPL:
    case MSG_GAME_WEB:
        return code;
    case MSG_WHY: {
        std::vector<char> text(WHY_SIZE, '\0');
        // The text is cut to 2047 characters and a terminator. The call also switches to
        // MODE_TEXT, so the next click takes the first branch of onClick.
        m_engine.why(text.data(), WHY_SIZE);
        MyMenuP::s_text = text.data();
        return HANDLED;
    }
    default:
        break;
    }

    // A game's name: that game becomes current.
    for (int i = 0; m_pGames && m_pGames[i]; ++i) {
        BaseGame* g = m_pGames[i];
        // The full or the short name matches, and the first game in registry order wins.
        if (g->m_name != code && g->m_shortName != code)
            continue;
        if (game && game->m_name == code)
            return HANDLED;
        markClickedOnly();
        setGame(g);
        // The search never runs on this thread: a due computer move goes to a worker.
        if (m_computerDue && isComputerToMove()) {
            // Cleared before the start, or the timer's doComputerMoveAsNeeded would find the same
            // move still due.
            m_computerDue = false;
            m_engine.runComputer(MOVE_REAL);
        }
        return HANDLED;
    }
    // A code that matched nothing only brings the menu marks up to date.
    setMenuItems();
    return HANDLED;
}
