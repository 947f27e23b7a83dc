// Start-up of the core and its in-board menus: the categories of games, the fixed menus,
// the Level menu of the current game and the marks of the current choices.
#include <algorithm>
#include <cassert>
#include <initializer_list>
#include <string>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/boardStyles.h"
#include "engine/externalEngine.h"
#include "engine/gameStore.h"
#include "engine/levelNames.h"
#include "engine/storedSettings.h"
#include "engine/xbase.h"

namespace {

// Name codes of the 18 categories, by group; group 14 is never shown.
constexpr int CATEGORY_NAMES[GAME_CATEGORIES] = {
    MSG_ARRANGE,
    MSG_FOUR_TO_ROW_GAMES,
    MSG_FIVE_TO_ROW_GAMES,
    MSG_CHESS_GAMES,
    MSG_CHECKERS_GAMES,
    MSG_RACE_GAMES,
    MSG_OTHELLO_GAMES,
    MSG_PUZZLES,
    MSG_STALEMATE_GAMES,
    MSG_GAME_CHECKERS_HEX,
    MSG_GAME_CHECKERS_GIVEAWAY,
    MSG_CHECKERS_NON_DIAG_GAMES,
    MSG_GAME_CHECKERS_2STEP,
    MSG_GAME_CHECKERS_LARGE_BOARD,
    -1,
    MSG_GAMES_CAMELOT,
    MSG_UNEQUAL_FORCE_GAMES,
    MSG_MISC_GAMES,
};

// The colour-scheme commands by scheme id.
constexpr int STYLE_CODES[STYLE_COUNT] = {MSG_CLRSH_DESERT, MSG_CLRSH_FOREST, MSG_CLRSH_SNOW,
                                          MSG_CLRSH_ORANGE, MSG_CLRSH_SEA,    MSG_CLRSH_WOOD};

char const* const ENGINE_LIST = "://resources/engine.ini";

// Images of the level items: "n1.png" for the first level on.
constexpr int LEVEL_ICONS = 15;

// Items are appended in call order, so this comes after a menu's own items. The two it adds count
// in m_count, which the column thresholds below rely on.
void addBackAndCancel(MyMenuP& menu)
{
    menu.addItem(MSG_BACK);
    menu.addItem(MSG_CANCEL);
}

void addItems(MyMenuP& menu, std::initializer_list<int> codes)
{
    for (int code : codes)
        menu.addItem(code);
}

// Takes every item out of a menu; marks and pointers into it are forgotten.
void clearMenu(MyMenuP& menu)
{
    // Slots from m_count on are taken to be blank already. Title, parent and column count are left
    // as they were.
    for (int i = 0; i < menu.m_count; ++i)
        menu.m_items[i] = MenuItem();
    menu.m_count = 0;
    menu.m_hovered = nullptr;
    menu.m_clicked = nullptr;
    // The selection is shared by all menus, so it is dropped only when it lies in this one; a
    // selection in another menu stands.
    if (MyMenuP::s_selected == &menu) {
        MyMenuP::s_selected = nullptr;
        MyMenuP::s_selectedMenu = nullptr;
    }
}

// Every game is filed in one of the 18 categories; a group out of range is a fault of the
// game's constructor.
int groupOf(BaseGame const* g)
{
    // The assert checks the upper bound only. A negative group, or with NDEBUG one that is too
    // large, falls back to group_MISC, so the result can index m_categories.
    assert(g->m_gameGroup <= group_MISC);
    return g->m_gameGroup >= 0 && g->m_gameGroup <= group_MISC ? g->m_gameGroup : group_MISC;
}

}  // namespace

void XBase::start()
{
    zu::GameStore& store = zu::gameStore();
    const bool connected = store.connect(false);
    zu::boardStyles().initColors();
    for (int group = 0; group < GAME_CATEGORIES; ++group)
        m_categories[group].m_name = CATEGORY_NAMES[group];

    // Every game is initialised and filed into its category.
    for (int i = 0; m_pGames && m_pGames[i]; ++i) {
        BaseGame* g = m_pGames[i];
        g->onInit();
        GameCategory& category = m_categories[groupOf(g)];
        // The one game menu serves as parent for each game's own menu.
        g->m_gameMenu.m_parent = &m_menuGame;
        g->m_displayName = mylb::getMessage(g->m_name);
        category.m_games.push_back(g);
        // A negative m_shortName means there is none, and the full name is listed. Items follow
        // the order of m_games only until buildCategoryMenus inserts sub-categories above them,
        // which shifts their positions.
        category.m_menu.addItem(g->m_shortName >= 0 ? g->m_shortName : g->m_name);
    }

    ExternalEngine::load(ENGINE_LIST);

    // Stays null when the store can't be reached or names no game; the first game in m_pGames is
    // then opened.
    BaseGame* current = nullptr;
    if (connected) {
        zu::applyStoredSettings(*this, store.readAttributes());
        current = store.setCurrentGame();
        store.disconnect();
    }

    buildMenus();
    buildCategoryMenus();

    // A game still in play goes on where it was left.
    if (current) {
        // Read before setGame, so the answer describes the game as the store left it. Returning
        // early matters: startNewGame would clear the restored moves, set-up and comment.
        const bool played = current->isPlayedGame();
        setGame(current);
        if (played)
            return;
    } else if (m_pGames && m_pGames[0]) {
        setGame(m_pGames[0]);
    }
    // Reached with the default game and with a stored game that is not in play.
    if (m_pGame)
        m_engine.startNewGame();
}

// Only appends, so a second call would list the items twice. Sub-menus are linked by address and
// may be filled later: m_menuNewGame by buildCategoryMenus, m_menuLevel by buildLevelMenu.
void XBase::buildMenus()
{
    m_menuGame.m_title = mylb::getMessage(MSG_GAME);
    addItems(m_menuGame, {MSG_TO_BEGIN, MSG_UNDO, MSG_FORWARD, MSG_TO_END, MSG_RESTART, MSG_WHY});
    addBackAndCancel(m_menuGame);
    m_menuGame.m_columns = 2;

    addItems(m_menuSounds, {MSG_YES, MSG_NO});
    addBackAndCancel(m_menuSounds);

    addItems(m_menuAnimation, {MSG_YES, MSG_NO});
    addBackAndCancel(m_menuAnimation);

    addItems(m_menuCoordinates, {MSG_FROM_TOP, MSG_FROM_BOTTOM});
    addBackAndCancel(m_menuCoordinates);

    addItems(m_menuPlayers, {MSG_YOU_PARTNER, MSG_YOU_COMPUTER, MSG_COMPUTER_YOU});
    addBackAndCancel(m_menuPlayers);
    markPlayers();

    m_menuType = 0;
    MyMenuP::s_me = &m_menuMain;
    m_menuMain.addTextItem(MSG_ABOUT, "about_text");

    addItems(m_menuHelp, {MSG_GENERAL_INFORMATION, MSG_RULES, MSG_GOAL, MSG_GAME_APPL, MSG_GAME_WEB});
    addBackAndCancel(m_menuHelp);

    m_menuMain.m_title = mylb::getMessage(MSG_MENU_MAIN);
    m_menuMain.addItem(MSG_MENU_NEW_GAME, &m_menuNewGame);
    m_menuMain.addItem(MSG_MENU_OPTIONS, &m_menuDisplay);
    // The three kept pointers refer to items inside m_menuMain. Inserting an item ahead of them or
    // clearing that menu would leave them on the wrong item.
    m_levelItem = m_menuMain.addItem(MSG_MENU_LEVEL, &m_menuLevel);
    m_playersItem = m_menuMain.addItem(MSG_MENU_PLAYERS, &m_menuPlayers);
    m_setupItem = m_menuMain.addItem(MSG_SETUP_POS, &m_menuSetup);
    m_menuMain.addItem(MSG_HELP, &m_menuHelp);
    m_menuMain.addItem(MSG_CANCEL);
    m_menuMain.m_columns = 2;

    m_menuSetup.addItem(MSG_ON);
    addBackAndCancel(m_menuSetup);

    m_menuDisplay.addItem(MSG_ANIMATION, &m_menuAnimation);
    m_menuDisplay.addItem(MSG_BOARD_COORDINATES, &m_menuCoordinates);
    m_menuDisplay.addItem(MSG_COLOR_SCHEME, &m_menuColors);
    m_menuDisplay.addItem(MSG_SOUNDS, &m_menuSounds);
    addBackAndCancel(m_menuDisplay);

    // This order is not that of the scheme ids: snow has id 2 but stands fifth here. Marks are
    // therefore set by code through STYLE_CODES, not by position.
    addItems(m_menuColors,
             {MSG_CLRSH_DESERT, MSG_CLRSH_FOREST, MSG_CLRSH_ORANGE, MSG_CLRSH_SEA, MSG_CLRSH_SNOW, MSG_CLRSH_WOOD});
    addBackAndCancel(m_menuColors);

    m_menuNewGame.m_columns = 2;
}

void XBase::buildCategoryMenus()
{
    // By depth, each depth in category order: a parent's menu lists its sub-categories
    // first, the last-numbered one on top.
    for (int depth = 0; depth <= 2; ++depth) {
        for (GameCategory& category : m_categories) {
            if (category.m_depth != depth)
                continue;
            addBackAndCancel(category.m_menu);
            // A category is linked only if it holds games itself. This also keeps the -1 name of
            // an empty group 14 out of the menus.
            if (category.m_games.empty())
                continue;
            // Back and Cancel are counted: 5 games make 7 items and two columns, 9 games make 11
            // and three. Sub-categories of a greater depth are inserted later and don't change the
            // columns.
            const int items = category.m_menu.m_count;
            if (items >= 11)
                category.m_menu.m_columns = 3;
            else if (items >= 7)
                category.m_menu.m_columns = 2;
            if (!category.m_parent)
                m_menuNewGame.addItem(category.m_name, &category.m_menu);
            else
                category.m_parent->m_menu.insertItem(0, category.m_name, &category.m_menu);
        }
    }
    addBackAndCancel(m_menuNewGame);
}

void XBase::buildLevelMenu(BaseGame const& game)
{
    // The menu is reused from game to game, so the previous game's levels go first. A game without
    // levels gets just Back and Cancel.
    clearMenu(m_menuLevel);
    // Room is kept for Back and Cancel.
    const int levels = std::min(game.m_levelCount, MyMenuP::MAX_ITEMS - 2);
    for (int level = 0; level < levels; ++level) {
        MenuItem* item = m_menuLevel.addItem(zu::getLevelName(game, level));
        if (!item)
            break;
        // All levels share one code; m_value tells which was chosen.
        item->m_code = MenuItem::CODE_LEVEL;
        // Level 0 shows n1.png and level 14 n15.png; higher levels repeat n15.png.
        item->m_icon = "n" + std::to_string(std::min(level, LEVEL_ICONS - 1) + 1) + ".png";
        item->m_value = level;
        item->m_selected = level == game.m_level;
    }
    addBackAndCancel(m_menuLevel);
    // Four levels plus Back and Cancel give 6 items, hence two columns. The 1 is set explicitly
    // because clearMenu keeps the last game's column count.
    m_menuLevel.m_columns = m_menuLevel.m_count >= 6 ? 2 : 1;
}

// Marks are taken from the live settings, so changes made outside the menus show too. The colour
// marks and setMenuItems are refreshed whichever submenu is given.
void XBase::beforeSelectMenu(MenuItem*, MyMenuP* submenu)
{
    if (submenu == &m_menuAnimation) {
        // Old marks are removed first, otherwise Yes and No could both stay marked.
        m_menuAnimation.select(false);
        m_menuAnimation.select(m_engine.m_animate ? MSG_YES : MSG_NO, true);
    } else if (submenu == &m_menuCoordinates && m_pBoard) {
        m_menuCoordinates.select(false);
        m_menuCoordinates.select(m_pBoard->m_rowsFromTop ? MSG_FROM_TOP : MSG_FROM_BOTTOM, true);
    }
    int style = zu::boardStyles().getStyleIndex();
    // An index outside the table falls back to scheme 0, which keeps the STYLE_CODES lookup in
    // range.
    if (style < 0 || style >= STYLE_COUNT)
        style = 0;
    m_menuColors.select(false);
    m_menuColors.select(STYLE_CODES[style], true);
    setMenuItems();
}
