#include "engine/xbase.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include <QString>

#include "base/myApplBase.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/boardStyles.h"
#include "engine/gameStore.h"
#include "engine/myEnv.h"

XBase* XBase::s_me = nullptr;
XBase* g_pZUBase = nullptr;

namespace {
// The application object's notes go to the window through the core's environment.
void noteToEnv(const char* text, int code)
{
    if (XBase* core = XBase::me())
        if (MyEnv* env = core->m_pEnv)
            env->note(text, code);
}
}  // namespace

XBase::XBase()
{
    s_me = this;
    g_pZUBase = this;
    m_pGames = BaseGame::m_pGames;
    for (int group = group_HEX_CHECKERS; group <= group_LARGE_BOARD; ++group)
        m_categories[group].setParent(&m_categories[group_CHECKERS]);
    m_categories[group_CAMELOT].setParent(&m_categories[group_RACE]);
    MyMenuP::s_agent = this;
    m_menuMain.m_kind = 1;
    m_menuHelp.m_kind = 3;
    m_menuPlayers.m_kind = 4;
    m_menuSetup.m_kind = 5;
    mylb::MyApplBase::setNoteSink(&noteToEnv);
}

XBase::~XBase()
{
    if (mylb::MyApplBase::noteSink() == &noteToEnv)
        mylb::MyApplBase::setNoteSink(nullptr);
    if (MyMenuP::s_agent == this)
        MyMenuP::s_agent = nullptr;
    if (s_me == this)
        s_me = nullptr;
    if (g_pZUBase == this)
        g_pZUBase = nullptr;
}

XBase* XBase::me() { return s_me; }

void XBase::runSelectStoneDialog()
{
    if (m_windowAgent)
        m_windowAgent->runSelectStoneDialog();
}

void XBase::help()
{
    if (m_windowAgent)
        m_windowAgent->help();
}

void XBase::showEV()
{
    if (m_windowAgent)
        m_windowAgent->showEV();
}

void XBase::setBoard(BaseBoard* board)
{
    m_pBoard = board;
    m_engine.m_board = board;
    if (m_pGame)
        m_pGame->m_pBoard = board;
}

void XBase::setGame(BaseGame* game)
{
    if (game == m_pGame)
        return;
    if (!game) {
        // No game is current (only before start-up and in tests).
        m_pGame = nullptr;
        m_engine.setGame(nullptr);
        return;
    }

    // The game left is saved with the game in progress, and the new one recorded
    // as current.
    if (BaseGame* old = m_pGame) {
        const bool sameCode = old->m_gameCode == game->m_gameCode;
        if (!sameCode)
            old->saveGame();
        zu::GameStore& store = zu::gameStore();
        const bool wasOpen = store.isConnected();
        if (store.connect(false)) {
            store.saveAttributes(old);
            store.saveCurrentGame(game);
            if (!wasOpen)
                store.disconnect();
        }
        if (sameCode)
            return;
        old->onLeave();
    }

    // A level beyond the game's own (a stored one, or the default of a game with fewer
    // levels) is its highest level: the menus and the window show the level it plays at.
    if (game->m_levelCount > 0)
        game->m_level = std::clamp(game->m_level, 0, game->m_levelCount - 1);
    clearPrompt();

    // The Level menu of the new game.
    if (m_levelItem)
        m_levelItem->m_shown = game->m_computerOpponent;
    if (game->m_computerOpponent)
        buildLevelMenu(*game);

    m_pGame = game;
    if (m_playersItem)
        m_playersItem->m_shown = !game->m_singlePlayer;
    if (m_setupItem)
        m_setupItem->m_shown = game->m_setupAllowed;
    MyMenuP::s_me = &m_menuMain;
    m_engine.setGame(game);

    // The stored game is replayed without ending it, on the clocks it had.
    const double clocks[2] = {game->m_clocks[0], game->m_clocks[1]};
    m_engine.m_endHandling = false;
    game->loadGame();
    m_engine.m_endHandling = true;
    game->m_clocks[0] = clocks[0];
    game->m_clocks[1] = clocks[1];

    zu::boardStyles().setStoneAlpha(game->m_layout == BaseGame::LAYOUT_LINES ? 0.8f : 1.0f);
    if (m_pEnv)
        m_pEnv->onNewGame(game);
    m_computerDue = isComputerToMove() && !game->m_gameOver;
    // A finished game comes back on its final position; the next click starts a new one.
    if (game->m_gameOver && m_pBoard)
        m_pBoard->setPrompt(MSG_CLICK_TO_START, true, 0);
}

void XBase::clearPrompt()
{
    if (m_pBoard)
        m_pBoard->setPrompt(-1, false, 0);
}

void XBase::setMode(GAME_MODE mode)
{
    if (m_mode.exchange(mode) == mode)
        return;
    if (m_pEnv)
        m_pEnv->onNewMode(mode);
}

void XBase::selectMenu(MENU_TYPE type)
{
    m_menuType = type;
    if (type == 0)
        MyMenuP::s_me = &m_menuMain;
    if (m_mode != MODE_MENU) {
        clearPrompt();
        setMode(MODE_MENU);
    }
}

void XBase::selectMenuProperty(bool show)
{
    m_propertyMenu = show;
    if (show) {
        m_menuType = 1;
        clearPrompt();
        setMode(MODE_MENU);
        MyMenuP::s_me = m_pGame ? m_pGame->getGameMenu() : nullptr;
    } else {
        MyMenuP::s_me = &m_menuMain;
    }
}

void XBase::setMenuLevel(BaseGame* game)
{
    if (!game)
        return;
    for (int i = 0; i < m_menuLevel.m_count; ++i) {
        MenuItem& item = m_menuLevel.m_items[i];
        if (item.m_code == MenuItem::CODE_LEVEL)
            item.m_selected = item.m_value == game->m_level;
    }
}

void XBase::markPlayers()
{
    if (!m_pBoard)
        return;
    const bool first = m_pBoard->m_players[0].m_isComputer != 0;
    const bool second = m_pBoard->m_players[1].m_isComputer != 0;
    int code = MSG_YOU_PARTNER;
    if (!first && second)
        code = MSG_YOU_COMPUTER;
    else if (first && !second)
        code = MSG_COMPUTER_YOU;
    m_menuPlayers.select(false);
    m_menuPlayers.select(code, true);
}

void XBase::setMenuItems()
{
    markPlayers();
    m_menuSounds.select(false);
    m_menuSounds.select(m_sound ? MSG_YES : MSG_NO, true);
    setMenuLevel(m_pGame);
    if (m_pGame)
        m_pGame->setGameMenu();
}

bool XBase::isComputerToMove() const
{
    const STONE side = m_engine.m_side;
    return m_pBoard && (side == 0 || side == 1) && m_pBoard->m_players[side].m_isComputer != 0;
}

bool XBase::advise()
{
    if (m_pGame && !m_pGame->m_gameOver) {
        m_engine.advise();
        return true;
    }
    if (m_pEnv)
        m_pEnv->message("Game ended");
    return false;
}

void XBase::stopGameWork()
{
    for (int i = 0; m_pGames && m_pGames[i]; ++i)
        m_pGames[i]->stopWork();
}

void XBase::doComputerMoveAsNeeded()
{
    if (!m_computerDue.exchange(false))
        return;
    if (!m_engine.isBusy() && m_mode == MODE_PLAY && isComputerToMove() && m_pGame && !m_pGame->m_gameOver) {
        m_engine.runComputer(MOVE_REAL);
        // No worker could be started yet (the window that starts them is still being
        // built): the move stays due for the next tick.
        if (!m_engine.isBusy())
            m_computerDue = true;
    }
}

MoveCode XBase::turnSelectModeOff(STONE, STONE_TYPE type)
{
    if (!m_pBoard)
        return MOVE_REJECTED;
    m_engine.m_promotionType = type;
    const MoveCode code = m_engine.doMove(MOVE_REAL, m_pBoard->m_to, m_pBoard->m_from);
    if (m_mode != MODE_PLAY)
        setMode(MODE_PLAY);
    return code;
}

void XBase::sound(xSound code)
{
    if (m_sound && m_pEnv)
        m_pEnv->onSound(code);
}

bool XBase::isGameInProgress() const
{
    return m_pGame && m_engine.m_moveCount > 0 && !m_pGame->m_gameOver && m_mode != MODE_GAME_OVER &&
           m_mode != MODE_WAIT_NEW_GAME;
}

bool XBase::mayDropGame(BaseGame const& game) const
{
    if (&game != m_pGame || !isGameInProgress())
        return true;
    // Nobody to ask (no application object): the change goes ahead.
    mylb::MyApplBase* appl = mylb::MyApplBase::_current;
    return !appl || appl->ask("This change starts a new game, and the game in progress is lost. Go on?", "Zuvel");
}

BaseGame* XBase::getGame(GAME_CODE code) const
{
    for (int i = 0; m_pGames && m_pGames[i]; ++i)
        if (m_pGames[i]->m_gameCode == code)
            return m_pGames[i];
    return nullptr;
}

BaseGame* XBase::getGameForPDN(PDN_GAME_TYPE type) const
{
    // Games without a PDN game type hold -1: no type of 0 or less names a game.
    if (type <= 0)
        return nullptr;
    for (int i = 0; m_pGames && m_pGames[i]; ++i)
        if (m_pGames[i]->m_pdnGameType == type)
            return m_pGames[i];
    return nullptr;
}

BaseGame* XBase::getGameForName(char const* name) const
{
    if (!name)
        return nullptr;
    // Letter case and apostrophes aside: a file or a line that names "Nine Men Morris" still
    // finds Nine Men's Morris.
    auto plain = [](char const* text) { return QString::fromUtf8(text ? text : "").remove(QLatin1Char('\'')); };
    const QString wanted = plain(name);
    for (int i = 0; m_pGames && m_pGames[i]; ++i)
        if (wanted.compare(plain(m_pGames[i]->m_displayName), Qt::CaseInsensitive) == 0)
            return m_pGames[i];
    // A name a game went by before, as older files, engine lists and people still write it.
    struct FormerName {
        char const* name;
        int game;  // the message code of the game's name
    };
    static constexpr FormerName FORMER_NAMES[] = {{"American Giveaway", MSG_GAME_AMERICAN_CHECKERS_GIVEAWAY}};
    for (FormerName const& former : FORMER_NAMES) {
        if (wanted.compare(QLatin1String(former.name), Qt::CaseInsensitive) != 0)
            continue;
        for (int i = 0; m_pGames && m_pGames[i]; ++i)
            if (m_pGames[i]->m_name == former.game)
                return m_pGames[i];
    }
    return nullptr;
}

bool XBase::setGameForCode(GAME_CODE code)
{
    BaseGame* game = getGame(code);
    if (!game)
        return false;
    setGame(game);
    return true;
}

bool XBase::setGameForName(char const* name)
{
    BaseGame* game = getGameForName(name);
    if (!game)
        return false;
    setGame(game);
    return true;
}
