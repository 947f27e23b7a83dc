// The application core as start-up leaves it: categories and menus, game selection, the
// command table, clicks on the in-board menu and the text-template fields.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/myDate.h"
#include "base/myMessages.h"
#include "coreWorld.h"
#include "engine/launchers.h"
#include "engine/levelNames.h"
#include "store/storeFixture.h"
#include "support/recordingAppl.h"
#include "view/boardColorScheme.h"

namespace {

using coretest::CoreTest;
using coretest::PlacementGame;

std::vector<int> codes(MyMenuP const& menu)
{
    std::vector<int> out;
    for (int i = 0; i < menu.m_count; ++i)
        out.push_back(menu.m_items[i].m_code);
    return out;
}

// Category of every group as the game table files them: name code and parent group.
struct Category {
    int name;
    int parent;
};
const Category CATEGORIES[GAME_CATEGORIES] = {
    {15, -1}, {0, -1}, {1, -1},  {122, -1}, {39, -1}, {232, -1}, {219, -1}, {229, -1}, {255, -1},
    {42, 4},  {40, 4}, {211, 4}, {41, 4},   {43, 4},  {-1, -1},  {30, 5},   {277, -1}, {201, -1},
};

}  // namespace

TEST_F(CoreTest, StartFilesEveryGameIntoItsCategory)
{
    int filed = 0;
    for (int group = 0; group < GAME_CATEGORIES; ++group) {
        GameCategory const& category = g_ZU.m_categories[group];
        SCOPED_TRACE(group);
        EXPECT_EQ(category.m_name, CATEGORIES[group].name);
        const int parent = CATEGORIES[group].parent;
        EXPECT_EQ(category.m_parent, parent < 0 ? nullptr : &g_ZU.m_categories[parent]);
        EXPECT_EQ(category.m_depth, parent < 0 ? 0 : 1);

        // The games of the group, in registry order, a naive look at the registry.
        std::vector<BaseGame*> games;
        for (int i = 0; i < 83; ++i)
            if (BaseGame::m_pGames[i]->m_gameGroup == group)
                games.push_back(BaseGame::m_pGames[i]);
        EXPECT_EQ(category.m_games, games);
        filed += static_cast<int>(games.size());

        // Its menu: the sub-categories with games (the last-numbered on top), the games
        // by short name or name, Back, Cancel.
        std::vector<int> want;
        for (int sub = GAME_CATEGORIES - 1; sub >= 0; --sub)
            if (CATEGORIES[sub].parent == group && !g_ZU.m_categories[sub].m_games.empty())
                want.push_back(CATEGORIES[sub].name);
        for (BaseGame* g : games)
            want.push_back(g->m_shortName >= 0 ? g->m_shortName : g->m_name);
        want.push_back(MSG_BACK);
        want.push_back(MSG_CANCEL);
        EXPECT_EQ(codes(category.m_menu), want);
        if (!games.empty()) {
            const int items = static_cast<int>(games.size()) + 2;  // columns are set before sub-categories go in
            EXPECT_EQ(category.m_menu.m_columns, items >= 11 ? 3 : items >= 7 ? 2 : 1);
        }
    }
    EXPECT_EQ(filed, 83);
    // A category of 14 games (checkers) gets three columns, one of 5 (puzzles) two.
    EXPECT_EQ(g_ZU.m_categories[4].m_menu.m_columns, 3);
    EXPECT_EQ(g_ZU.m_categories[7].m_menu.m_count, 7);
    EXPECT_EQ(g_ZU.m_categories[7].m_menu.m_columns, 2);

    for (int i = 0; i < 83; ++i) {
        BaseGame const* g = BaseGame::m_pGames[i];
        EXPECT_STREQ(g->m_displayName, mylb::getMessage(g->m_name));
        EXPECT_STRNE(g->m_displayName, "");
        EXPECT_EQ(g->m_gameMenu.m_parent, &g_ZU.m_menuGame);
    }
}

TEST_F(CoreTest, StartBuildsTheFixedMenus)
{
    struct Want {
        MyMenuP* menu;
        std::vector<int> items;
        int kind;
        int columns;
    };
    const std::vector<Want> menus = {
        {&g_ZU.m_menuAnimation, {288, 209, 17, 29}, 0, 1},
        {&g_ZU.m_menuCoordinates, {149, 148, 17, 29}, 0, 1},
        {&g_ZU.m_menuMain, {3, 206, 275, 178, 225, 246, 156, 29}, 1, 2},
        {&g_ZU.m_menuGame, {263, 276, 145, 264, 237, 284, 17, 29}, 0, 2},
        {&g_ZU.m_menuDisplay, {9, 25, 131, 250, 17, 29}, 0, 1},
        {&g_ZU.m_menuHelp, {168, 236, 169, 281, 282, 17, 29}, 3, 1},
        {&g_ZU.m_menuPlayers, {294, 292, 133, 17, 29}, 4, 1},
        {&g_ZU.m_menuSetup, {215, 17, 29}, 5, 1},
        {&g_ZU.m_menuColors, {136, 147, 217, 239, 252, 287, 17, 29}, 0, 1},
        {&g_ZU.m_menuSounds, {288, 209, 17, 29}, 0, 1},
        {&g_ZU.m_menuSpare, {}, 0, 1},
    };
    for (Want const& w : menus) {
        EXPECT_EQ(codes(*w.menu), w.items) << w.menu->m_title;
        EXPECT_EQ(w.menu->m_kind, w.kind) << w.menu->m_title;
        EXPECT_EQ(w.menu->m_columns, w.columns) << w.menu->m_title;
    }

    MyMenuP& main = g_ZU.m_menuMain;
    EXPECT_EQ(main.m_title, mylb::getMessage(MSG_MENU_MAIN));
    EXPECT_EQ(main.m_items[0].m_textKey, "about_text");
    const std::vector<std::pair<int, MyMenuP*>> submenus = {
        {206, &g_ZU.m_menuNewGame}, {275, &g_ZU.m_menuDisplay}, {178, &g_ZU.m_menuLevel},
        {225, &g_ZU.m_menuPlayers}, {246, &g_ZU.m_menuSetup},   {156, &g_ZU.m_menuHelp},
    };
    for (auto const& [code, menu] : submenus) {
        MenuItem* item = main.getItemByCode(code);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->m_submenu, menu);
        // A submenu is titled by the item that opens it.
        EXPECT_EQ(menu->m_title, item->m_label);
        EXPECT_EQ(menu->m_parent, &main);
    }
    EXPECT_EQ(g_ZU.m_levelItem, main.getItemByCode(178));
    EXPECT_EQ(g_ZU.m_playersItem, main.getItemByCode(225));
    EXPECT_EQ(g_ZU.m_setupItem, main.getItemByCode(246));
    EXPECT_EQ(g_ZU.m_menuDisplay.getItemByCode(131)->m_submenu, &g_ZU.m_menuColors);
    EXPECT_EQ(g_ZU.m_menuDisplay.getItemByCode(250)->m_submenu, &g_ZU.m_menuSounds);

    // New Game: the top categories that have games, in group order.
    std::vector<int> top;
    for (int group = 0; group < GAME_CATEGORIES; ++group)
        if (CATEGORIES[group].parent < 0 && !g_ZU.m_categories[group].m_games.empty())
            top.push_back(CATEGORIES[group].name);
    top.push_back(MSG_BACK);
    top.push_back(MSG_CANCEL);
    EXPECT_EQ(codes(g_ZU.m_menuNewGame), top);
    EXPECT_EQ(g_ZU.m_menuNewGame.m_items[3].m_submenu, &g_ZU.m_categories[3].m_menu);
    EXPECT_EQ(g_ZU.m_categories[4].m_menu.m_items[0].m_submenu, &g_ZU.m_categories[13].m_menu);
    EXPECT_EQ(g_ZU.m_categories[5].m_menu.m_items[0].m_submenu, &g_ZU.m_categories[15].m_menu);
    EXPECT_EQ(g_ZU.m_categories[13].m_menu.m_depth, 3);
}

TEST_F(CoreTest, TheLevelMenuFollowsTheGame)
{
    struct Case {
        int levels;
        int items;
        int columns;
    };
    for (Case c : {Case{5, 7, 2}, Case{4, 6, 2}, Case{3, 5, 1}, Case{14, 16, 2}}) {
        PlacementGame game;
        game.m_levelCount = c.levels;
        game.m_level = 1;
        g_ZU.setGame(&game);
        MyMenuP const& level = g_ZU.m_menuLevel;
        ASSERT_EQ(level.m_count, c.items) << c.levels;
        EXPECT_EQ(level.m_columns, c.columns) << c.levels;
        for (int i = 0; i < c.levels; ++i) {
            MenuItem const& item = level.m_items[i];
            EXPECT_EQ(item.m_code, MenuItem::CODE_LEVEL);
            EXPECT_EQ(item.m_value, i);
            EXPECT_EQ(item.m_label, zu::getLevelName(game, i));
            EXPECT_EQ(item.m_icon, "n" + std::to_string(i + 1) + ".png");
            EXPECT_EQ(item.m_selected, i == 1);
        }
        EXPECT_EQ(level.m_items[c.levels].m_code, MSG_BACK);
        EXPECT_EQ(level.m_items[c.levels + 1].m_code, MSG_CANCEL);
        EXPECT_TRUE(g_ZU.m_levelItem->m_shown);
        g_ZU.setGame(BaseGame::m_pGames[0]);
    }

    // A puzzle has no players item, a game without set-up no set-up item, a game without a
    // computer opponent no level item.
    PlacementGame puzzle;
    puzzle.m_singlePlayer = true;
    puzzle.m_setupAllowed = false;
    puzzle.m_computerOpponent = false;
    g_ZU.setGame(&puzzle);
    EXPECT_FALSE(g_ZU.m_playersItem->m_shown);
    EXPECT_FALSE(g_ZU.m_setupItem->m_shown);
    EXPECT_FALSE(g_ZU.m_levelItem->m_shown);
    EXPECT_EQ(MyMenuP::s_me, &g_ZU.m_menuMain);
    EXPECT_EQ(env.count("onNewGame"), 2 * 4 + 1);
    g_ZU.setGame(BaseGame::m_pGames[0]);
    EXPECT_TRUE(g_ZU.m_playersItem->m_shown);
    EXPECT_TRUE(g_ZU.m_setupItem->m_shown);
}

TEST_F(CoreTest, SettingTheCurrentGameAgainDoesNothing)
{
    zu::setPathToDB("");
    const std::size_t calls = env.calls.size();
    g_ZU.setGame(g_ZU.getGame());
    EXPECT_EQ(env.calls.size(), calls);
}

TEST_F(CoreTest, CommandsFollowTheTable)
{
    PlacementGame game;
    game.m_rulesKey = "rules_placement";
    game.m_goalKey = "goal_placement";
    game.m_infoKey = "info_placement";
    g_ZU.setGame(&game);

    // Commands that hand a code back to the caller.
    EXPECT_EQ(g_ZU.onCommand(MSG_GAME_APPL), 281);
    EXPECT_EQ(g_ZU.onCommand(MSG_GAME_WEB), 282);

    // The colour schemes.
    const std::vector<std::pair<int, int>> styles = {{136, 0}, {147, 1}, {252, 2}, {217, 3}, {239, 4}, {287, 5}};
    for (auto const& [code, id] : styles) {
        EXPECT_EQ(g_ZU.onCommand(code), -11);
        EXPECT_EQ(getStyleIndex(), id) << code;
    }
    g_ZU.onCommand(136);

    // Players.
    struct Players {
        int code;
        int first, second;
    };
    for (Players p : {Players{133, 1, 0}, Players{292, 0, 1}, Players{294, 0, 0}}) {
        EXPECT_EQ(g_ZU.onCommand(p.code), -11);
        EXPECT_EQ(board().m_players[0].m_isComputer, p.first) << p.code;
        EXPECT_EQ(board().m_players[1].m_isComputer, p.second) << p.code;
    }

    // Texts shown in the board area.
    const std::vector<std::pair<int, std::string>> texts = {
        {168, "info_placement"}, {169, "goal_placement"}, {236, "rules_placement"}};
    for (auto const& [code, key] : texts) {
        MyMenuP::s_textCode.clear();
        EXPECT_EQ(g_ZU.onCommand(code), -11);
        EXPECT_EQ(MyMenuP::s_textCode, key);
    }
    MyMenuP::s_textCode.clear();

    // Board coordinates.
    EXPECT_EQ(g_ZU.onCommand(MSG_FROM_BOTTOM), -11);
    EXPECT_FALSE(board().m_rowsFromTop);
    EXPECT_EQ(g_ZU.onCommand(MSG_FROM_TOP), -11);
    EXPECT_TRUE(board().m_rowsFromTop);

    // Set-up commands change nothing outside set-up mode.
    ASSERT_EQ(g_ZU.m_engine.doMove(MOVE_REAL, board().cell(3), nullptr), MOVE_DONE);
    std::string before;
    board().saveToString(before, 0);
    const int side = board().m_setupSide;
    EXPECT_EQ(g_ZU.onCommand(MSG_CHANGE_PLAYER), -11);
    EXPECT_EQ(g_ZU.onCommand(MSG_CLEAR), -11);
    std::string after;
    board().saveToString(after, 0);
    EXPECT_EQ(after, before);
    EXPECT_EQ(board().m_setupSide, side);
    // In set-up mode they switch the side and clear the board.
    board().m_setupState = 1;
    EXPECT_EQ(g_ZU.onCommand(MSG_CHANGE_PLAYER), -11);
    EXPECT_EQ(board().m_setupSide, side ^ 1);
    EXPECT_EQ(g_ZU.onCommand(MSG_CLEAR), -11);
    for (int i = 0; i < board().m_count; ++i)
        EXPECT_EQ(board().m_cells[i].m_stone, STONE_FREE);
    board().m_setupState = 0;

    // Moving through the game: To begin, Forward, To end, Undo, Restart.
    g_ZU.m_engine.startNewGame();
    g_ZU.m_engine.m_animate = false;
    for (int cell : {0, 7, 14})
        ASSERT_EQ(g_ZU.m_engine.doMove(MOVE_REAL, board().cell(cell), nullptr), MOVE_DONE);
    ASSERT_EQ(g_ZU.m_engine.m_moveIndex, 3);
    const std::vector<std::pair<int, int>> moves = {{263, 0}, {145, 1}, {264, 3}, {276, 2}, {237, 0}};
    for (auto const& [code, index] : moves) {
        EXPECT_EQ(g_ZU.onCommand(code), -11);
        EXPECT_EQ(g_ZU.m_engine.m_moveIndex, index) << code;
    }
    EXPECT_EQ(board().m_cells[0].m_stone, STONE_FREE);
    g_ZU.m_engine.m_animate = true;

    // An unknown code only refreshes the marks.
    board().m_players[0].m_isComputer = 0;
    board().m_players[1].m_isComputer = 1;
    EXPECT_EQ(g_ZU.onCommand(4000), -11);
    EXPECT_TRUE(g_ZU.m_menuPlayers.getItemByCode(MSG_YOU_COMPUTER)->m_selected);
    EXPECT_FALSE(g_ZU.m_menuPlayers.getItemByCode(MSG_YOU_PARTNER)->m_selected);
    board().m_players[1].m_isComputer = 0;
    g_ZU.setGame(BaseGame::m_pGames[0]);
}

TEST_F(CoreTest, AGameNameSelectsThatGame)
{
    BaseGame* first = BaseGame::m_pGames[0];
    // The current game's own name does nothing.
    const std::size_t calls = env.calls.size();
    EXPECT_EQ(g_ZU.onCommand(first->m_name), -11);
    EXPECT_EQ(g_ZU.getGame(), first);
    EXPECT_EQ(env.calls.size(), calls);

    // A name code, then a short-name code.
    EXPECT_EQ(g_ZU.onCommand(MSG_GAME_OTHELLO), -11);
    EXPECT_EQ(g_ZU.getGame(), &g_ZU.m_othello);
    EXPECT_EQ(g_ZU.onCommand(g_ZU.m_russianCheckers.m_shortName), -11);
    EXPECT_EQ(g_ZU.getGame(), &g_ZU.m_russianCheckers);
    EXPECT_EQ(env.count("onNewGame"), 2);
}

TEST_F(CoreTest, SwitchingGamesSavesTheGameLeft)
{
    QTemporaryDir dir(zuvelTestHome() + "/switch-XXXXXX");
    const std::string db = dir.path().toStdString() + "/x.db";
    ASSERT_TRUE(storetest::createEmptyDatabase(db));
    zu::setPathToDB(db.c_str());
    ASSERT_TRUE(zu::createAllTables(1));

    PlacementGame game(9101);
    g_ZU.setGame(&game);
    g_ZU.m_engine.m_animate = false;
    game.m_level = 3;
    for (int cell : {2, 9})
        ASSERT_EQ(g_ZU.m_engine.doMove(MOVE_REAL, board().cell(cell), nullptr), MOVE_DONE);
    g_ZU.m_engine.m_animate = true;
    std::string moves;
    g_ZU.movesToString(moves);
    ASSERT_FALSE(moves.empty());
    g_ZU.setGame(&g_ZU.m_othello);

    // The row of the game left holds the game in progress; the new game is current.
    EXPECT_EQ(coretest::dbValue(db, "select moves from tblDFGame where game_code = 9101"), moves);
    EXPECT_EQ(coretest::dbValue(db, "select computer_level from tblDFGame where game_code = 9101"), "3");
    EXPECT_EQ(coretest::dbValue(db, "select current_game from tblAppl"), "50");
    EXPECT_EQ(game.m_moves, moves);
    g_ZU.setGame(BaseGame::m_pGames[0]);
    zu::setPathToDB("");
}

TEST_F(CoreTest, ClicksFollowTheModes)
{
    // A click while a text is shown takes it away without telling the window.
    g_ZU.m_mode = MODE_TEXT;
    MyMenuP::s_text = "some text";
    MyMenuP::s_textCode = "rules_x";
    EXPECT_EQ(g_ZU.onClick(1, 1), -11);
    EXPECT_EQ(g_ZU.m_mode, MODE_PLAY);
    EXPECT_TRUE(MyMenuP::s_text.empty());
    EXPECT_TRUE(MyMenuP::s_textCode.empty());
    EXPECT_EQ(env.count("onNewMode"), 0);

    // A level item sets the level and closes nothing.
    PlacementGame game;
    game.m_levelCount = 4;
    game.m_level = 0;
    g_ZU.setGame(&game);
    EXPECT_EQ(click(g_ZU.m_menuLevel, MenuItem::CODE_LEVEL), 0);
    EXPECT_EQ(game.m_level, 0);
    MyMenuP::s_me = &g_ZU.m_menuLevel;
    MenuItem& third = g_ZU.m_menuLevel.m_items[2];
    sg::onMenuSelect(third.m_x + 1, third.m_y + 1);
    EXPECT_EQ(g_ZU.onClick(third.m_x + 1, third.m_y + 1), 0);
    EXPECT_EQ(game.m_level, 2);
    EXPECT_TRUE(third.m_selected);
    EXPECT_FALSE(g_ZU.m_menuLevel.m_items[0].m_selected);
    // The same item again is a double click, which closes the menu.
    sg::onMenuSelect(third.m_x + 1, third.m_y + 1);
    EXPECT_EQ(g_ZU.onClick(third.m_x + 1, third.m_y + 1), -11);

    // Yes under Sounds switches sounds on; the window then hears the sounds.
    EXPECT_EQ(click(g_ZU.m_menuSounds, MSG_YES), -11);
    EXPECT_TRUE(g_ZU.m_sound);
    EXPECT_TRUE(g_ZU.m_menuSounds.getItemByCode(MSG_YES)->m_selected);
    g_ZU.sound(3);
    ASSERT_EQ(env.count("onSound"), 1);
    EXPECT_EQ(env.calls.back().value, 3);
    EXPECT_EQ(click(g_ZU.m_menuSounds, MSG_NO), -11);
    EXPECT_FALSE(g_ZU.m_sound);
    g_ZU.sound(3);
    EXPECT_EQ(env.count("onSound"), 1);
    // No under Animation switches the animation off, Yes on again.
    EXPECT_EQ(click(g_ZU.m_menuAnimation, MSG_NO), -11);
    EXPECT_FALSE(g_ZU.m_engine.m_animate);
    EXPECT_EQ(click(g_ZU.m_menuAnimation, MSG_YES), -11);
    EXPECT_TRUE(g_ZU.m_engine.m_animate);

    // An item that opens a submenu, Cancel, and a miss come back unchanged.
    EXPECT_EQ(click(g_ZU.m_menuMain, MSG_MENU_NEW_GAME), MyMenuP::SUBMENU_OPENED);
    EXPECT_EQ(MyMenuP::s_me, &g_ZU.m_menuNewGame);
    EXPECT_EQ(click(g_ZU.m_menuMain, MSG_CANCEL), MyMenuP::CANCELLED);
    MyMenuP::s_me = &g_ZU.m_menuMain;
    EXPECT_EQ(g_ZU.onClick(-100, -100), MyMenuP::NOTHING_HIT);
    // Codes the window acts on pass through.
    EXPECT_EQ(click(g_ZU.m_menuHelp, MSG_GAME_WEB), 282);
    g_ZU.setGame(BaseGame::m_pGames[0]);
}

TEST_F(CoreTest, OpeningTheDisplayMenusMarksTheCurrentChoices)
{
    selectStyle(3);
    board().m_rowsFromTop = false;
    g_ZU.m_engine.m_animate = false;
    EXPECT_EQ(click(g_ZU.m_menuDisplay, MSG_ANIMATION), MyMenuP::SUBMENU_OPENED);
    EXPECT_TRUE(g_ZU.m_menuAnimation.getItemByCode(MSG_NO)->m_selected);
    EXPECT_FALSE(g_ZU.m_menuAnimation.getItemByCode(MSG_YES)->m_selected);
    EXPECT_TRUE(g_ZU.m_menuColors.getItemByCode(MSG_CLRSH_ORANGE)->m_selected);
    EXPECT_EQ(click(g_ZU.m_menuDisplay, MSG_BOARD_COORDINATES), MyMenuP::SUBMENU_OPENED);
    EXPECT_TRUE(g_ZU.m_menuCoordinates.getItemByCode(MSG_FROM_BOTTOM)->m_selected);
    g_ZU.m_engine.m_animate = true;
    board().m_rowsFromTop = true;
    selectStyle(0);
}

TEST_F(CoreTest, TheGameOptionsMenuGoesToTheGame)
{
    struct OptionsGame : PlacementGame {
        int answer = 0;
        std::vector<int> commands;
        MyMenuP* getGameMenu() override { return &m_gameMenu; }
        int onCommand(int code, MenuItem*) override
        {
            commands.push_back(code);
            return answer;
        }
    };
    OptionsGame game;
    game.m_gameMenu.addItem(MSG_FIRST);
    game.m_gameMenu.addItem(MSG_GAME_APPL);
    g_ZU.setGame(&game);
    g_ZU.selectMenuProperty(true);
    EXPECT_EQ(g_ZU.m_mode, MODE_MENU);
    EXPECT_EQ(MyMenuP::s_me, &game.m_gameMenu);

    game.answer = 2;  // the game handled it
    EXPECT_EQ(click(game.m_gameMenu, MSG_FIRST), -11);
    EXPECT_EQ(MyMenuP::s_me, &g_ZU.m_menuMain);
    EXPECT_FALSE(g_ZU.m_propertyMenu);
    game.answer = 1;  // the game handled it, the menu stays
    g_ZU.selectMenuProperty(true);
    EXPECT_EQ(click(game.m_gameMenu, MSG_FIRST), 0);
    game.answer = 0;  // the core goes on with the code
    g_ZU.selectMenuProperty(true);
    EXPECT_EQ(click(game.m_gameMenu, MSG_GAME_APPL), 281);
    EXPECT_EQ(game.commands, (std::vector<int>{MSG_FIRST, MSG_FIRST, MSG_GAME_APPL}));
    g_ZU.selectMenuProperty(false);
    EXPECT_EQ(MyMenuP::s_me, &g_ZU.m_menuMain);
    g_ZU.m_menuType = 0;
    g_ZU.setGame(BaseGame::m_pGames[0]);
}

TEST_F(CoreTest, ModesAndMenusTellTheWindow)
{
    g_ZU.selectMenu(0);
    EXPECT_EQ(g_ZU.m_mode, MODE_MENU);
    EXPECT_EQ(MyMenuP::s_me, &g_ZU.m_menuMain);
    g_ZU.selectMenu(0);  // already shown: no second call
    EXPECT_EQ(env.count("onNewMode"), 1);
    g_ZU.setMode(MODE_PLAY);
    g_ZU.setMode(MODE_PLAY);
    EXPECT_EQ(env.count("onNewMode"), 2);

    // A hint for a finished game is refused with a message.
    BaseGame* game = g_ZU.getGame();
    game->m_gameOver = true;
    EXPECT_FALSE(g_ZU.advise());
    ASSERT_EQ(env.count("message"), 1);
    EXPECT_EQ(env.calls.back().text, "Game ended");
    game->m_gameOver = false;
}

TEST_F(CoreTest, ADueComputerMoveStartsFromTheTimerInPlayOnly)
{
    int started = 0;
    zu::setZuThreadStarter([&started]() {
        ++started;
        return false;  // no thread: the engine is not left busy
    });
    PlacementGame game;
    board().m_players[0].m_isComputer = 1;  // the computer moves first
    g_ZU.setGame(&game);
    EXPECT_TRUE(g_ZU.m_computerDue);
    g_ZU.setMode(MODE_MENU);
    g_ZU.doComputerMoveAsNeeded();  // a menu is shown: the due move is dropped
    EXPECT_FALSE(g_ZU.m_computerDue);
    EXPECT_EQ(started, 0);
    g_ZU.setMode(MODE_PLAY);
    g_ZU.doComputerMoveAsNeeded();
    EXPECT_EQ(started, 0);

    g_ZU.m_computerDue = true;
    g_ZU.doComputerMoveAsNeeded();
    EXPECT_EQ(started, 1);
    // No worker could be started (the window is still being built): the move stays due,
    // and the next tick tries again.
    EXPECT_TRUE(g_ZU.m_computerDue);
    g_ZU.doComputerMoveAsNeeded();
    EXPECT_EQ(started, 2);
    g_ZU.m_computerDue = false;
    started = 1;

    // The players commands start the computer when it is to move, Man-Man never.
    EXPECT_EQ(g_ZU.onCommand(MSG_YOU_PARTNER), -11);
    EXPECT_EQ(g_ZU.onCommand(MSG_COMPUTER_YOU), -11);
    EXPECT_EQ(started, 2);
    EXPECT_EQ(g_ZU.onCommand(MSG_YOU_COMPUTER), -11);
    EXPECT_EQ(started, 2);  // side 0 is to move, a person now

    // A game chosen by name whose first side is the computer's plays at once, on a worker.
    board().m_players[0].m_isComputer = 1;
    EXPECT_EQ(g_ZU.onCommand(MSG_GAME_OTHELLO), -11);
    EXPECT_EQ(started, 3);
    EXPECT_FALSE(g_ZU.m_computerDue);
    zu::setZuThreadStarter(nullptr);
}

// A computer move due after the person's move is the game's own: the next game, where the
// person is to move, does not start it.
TEST_F(CoreTest, AComputerMoveDueInTheGameLeftIsNotPlayedInTheNext)
{
    int started = 0;
    zu::setZuThreadStarter([&started]() {
        ++started;
        return false;
    });
    PlacementGame left(9101), next(9102);
    g_ZU.setGame(&left);
    board().m_players[0].m_isComputer = 0;
    board().m_players[1].m_isComputer = 1;
    g_ZU.m_engine.m_animate = false;
    ASSERT_EQ(g_ZU.m_engine.doMove(MOVE_REAL, board().cell(7), nullptr), MOVE_DONE);
    g_ZU.m_engine.m_animate = true;
    EXPECT_TRUE(g_ZU.m_engine.m_computerDue);
    g_ZU.setGame(&next);
    EXPECT_FALSE(g_ZU.m_engine.isBusy());
    EXPECT_FALSE(g_ZU.m_engine.startComputer());
    EXPECT_EQ(started, 0);
    zu::setZuThreadStarter(nullptr);
}

TEST_F(CoreTest, ABoardSizeItemStartsANewGameOnThatSize)
{
    static const int SIZES[] = {6, 6, 8, 8, 0, 0};
    struct Sized : PlacementGame {
        Sized()
        {
            m_sizes = SIZES;
            m_rows = m_cols = 6;
        }
        MyMenuP* getGameMenu() override { return &m_gameMenu; }
    };
    Sized game;
    game.createSizeMenu(game.m_gameMenu, true, true);
    g_ZU.setGame(&game);
    g_ZU.m_engine.m_animate = false;
    ASSERT_EQ(g_ZU.m_engine.doMove(MOVE_REAL, board().cell(0), nullptr), MOVE_DONE);
    g_ZU.m_engine.m_animate = true;
    g_ZU.selectMenuProperty(true);

    // The size in use is refused.
    EXPECT_EQ(click(game.m_gameMenu, MenuItem::CODE_SIZE), 0);
    EXPECT_EQ(board().m_count, 36);
    EXPECT_EQ(g_ZU.m_engine.m_moveCount, 1);
    // Another one builds the board anew.
    MenuItem& second = game.m_gameMenu.m_items[1];
    sg::onMenuSelect(second.m_x + 1, second.m_y + 1);
    EXPECT_EQ(g_ZU.onClick(second.m_x + 1, second.m_y + 1), -11);
    EXPECT_EQ(game.m_rows, 8);
    EXPECT_EQ(board().m_count, 64);
    EXPECT_EQ(g_ZU.m_engine.m_moveCount, 0);
    EXPECT_TRUE(second.m_selected);
    EXPECT_FALSE(game.m_gameMenu.m_items[0].m_selected);
    g_ZU.selectMenuProperty(false);
    g_ZU.m_menuType = 0;
}

TEST_F(CoreTest, SetUpModeIsEnteredAndLeftFromTheSetUpMenuOnly)
{
    PlacementGame game;
    g_ZU.setGame(&game);
    // "On" given anywhere but the set-up menu does nothing.
    EXPECT_EQ(click(g_ZU.m_menuHelp, MSG_RULES), -11);
    EXPECT_EQ(g_ZU.onCommand(MSG_ON), -11);
    EXPECT_EQ(board().m_setupState, 0);
    EXPECT_EQ(click(g_ZU.m_menuSetup, MSG_ON), -11);
    EXPECT_EQ(board().m_setupState, 1);
    EXPECT_EQ(env.count("onSetupMode"), 1);

    // Stones placed in set-up mode stay when it is left.
    board().m_cells[4].m_stone = STONE_O;
    board().m_setupSide = 1;
    EXPECT_EQ(g_ZU.onCommand(MSG_OFF), -11);
    EXPECT_EQ(board().m_setupState, 2);
    EXPECT_EQ(board().m_cells[4].m_stone, STONE_O);
    EXPECT_EQ(g_ZU.m_engine.m_side, STONE_O);
    EXPECT_FALSE(game.m_setup.empty());

    // Restart leaves the set-up position behind.
    EXPECT_EQ(g_ZU.onCommand(MSG_RESTART), -11);
    EXPECT_EQ(board().m_setupState, 0);
    EXPECT_EQ(board().m_cells[4].m_stone, STONE_FREE);
}

TEST_F(CoreTest, WhyPutsTheExplanationOfTheLastMoveInTheBoardArea)
{
    PlacementGame game;
    g_ZU.setGame(&game);
    g_ZU.m_engine.m_animate = false;
    ASSERT_EQ(g_ZU.m_engine.doMove(MOVE_REAL, board().cell(7), nullptr), MOVE_DONE);
    g_ZU.m_engine.m_animate = true;
    char expected[2048];
    g_ZU.m_engine.why(expected, sizeof expected);
    MyMenuP::s_text.clear();
    EXPECT_EQ(g_ZU.onCommand(MSG_WHY), -11);
    EXPECT_EQ(MyMenuP::s_text, expected);
    MyMenuP::s_text.clear();
}

TEST_F(CoreTest, TemplateFieldsAndImageKeys)
{
    RecordingAppl appl;
    // A field value that holds a later field is filled in too: the fields go in order.
    appl.m_name = "Zuvel [game]";
    appl.m_author = "A. Author";
    appl.m_company = "Pellworth";
    appl.m_webSite = "https://example.org";
    appl.m_installYear = 2024;
    appl.m_installMonth = 1;
    appl.m_installDay = 29;
    appl.m_releaseDate = "March 3, 2025";
    appl.m_verMajor = 2;
    appl.m_verMinor = 15;
    appl.m_verPatch = 7;

    PlacementGame game;
    game.m_displayName = "Test game";
    g_ZU.setGame(&game);
    g_ZU.m_engine.startNewGame();
    board().m_cells[0].m_stone = STONE_X;
    board().m_cells[1].m_stone = STONE_O;
    board().m_cells[2].m_stone = STONE_O;
    board().calculateTotals();
    game.m_startTime = 1000;
    game.m_endTime = 1090;
    g_ZU.m_engine.m_status = "The game is drawn";

    std::string text = "[title]|[author]|[company]|[webcompany]|[install_date]|[release_date]|[game]|[status]|"
                       "v[version].[subversion].[revision]|[total_games]|[x_stones]:[o_stones]|[game_duration]|"
                       "[title]|[unknown]";
    g_ZU.decode(text);
    EXPECT_EQ(
        text,
        "Zuvel Test game|A. Author|Pellworth|https://example.org|" + std::string(mylb::getMonthFullName(1)) +
            " 29, 2024|March 3, 2025|Test game|The game is drawn|v2.15.7|84|1:2|1 minute and 30 seconds|Zuvel Test game|[unknown]")
        << "84 games: the 83 and this test's own";

    // The duration in hours, minutes and seconds, as a person says it.
    const std::pair<int, char const*> durations[] = {
        {0, "0 seconds"},
        {1, "1 second"},
        {59, "59 seconds"},
        {60, "1 minute"},
        {482, "8 minutes and 2 seconds"},
        {3601, "1 hour and 1 second"},
        {7325, "2 hours, 2 minutes and 5 seconds"},
        {-5, "0 seconds"},
    };
    for (auto const& [seconds, said] : durations) {
        game.m_endTime = game.m_startTime + seconds;
        std::string field = "[game_duration]";
        g_ZU.decode(field);
        EXPECT_EQ(field, said) << seconds;
    }

    // Image keys of the rich text.
    EXPECT_STREQ(g_ZU.iconByName("APPL"), "zu_logo.png");
    EXPECT_STREQ(g_ZU.iconByName("right"), "right.png");
    EXPECT_STREQ(g_ZU.iconByName("face_win"), "face_win.png");
    EXPECT_STREQ(g_ZU.iconByName("face_lose"), "face_lose.png");
    EXPECT_EQ(g_ZU.iconByName("unknown"), nullptr);
    EXPECT_EQ(g_ZU.iconByName(nullptr), nullptr);
    g_ZU.m_engine.m_winPlayer = 1;
    g_ZU.m_engine.m_losePlayer = 0;
    EXPECT_STREQ(g_ZU.iconByName("winner"), "man.png");
    EXPECT_STREQ(g_ZU.iconByName("loser"), "robot.png");
    g_ZU.m_engine.m_winPlayer = g_ZU.m_engine.m_losePlayer = 2;
    EXPECT_EQ(g_ZU.iconByName("winner"), nullptr);
    EXPECT_EQ(g_ZU.iconByName("loser"), nullptr);
    g_ZU.setGame(g_ZU.getGame(1));
    EXPECT_STREQ(g_ZU.iconByName("game"), mylb::getIcon(MSG_GAME_CHESS));
    EXPECT_STREQ(g_ZU.iconByName("game"), "chess.png");
    g_ZU.m_engine.m_status.clear();
}
