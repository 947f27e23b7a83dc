// The small two-player games through the game's history and its file: a game played some
// moves is taken back and replayed to the same position, and saved to a file and opened
// again with the same position, options and move list.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <string>
#include <vector>

#include "coreWorld.h"
#include "store/gameFile.h"
#include "support/recordingAppl.h"

namespace {

// Plays seven small two-player games through the shared engine and compares text snapshots of
// position and moves after undo, redo, saving and loading, then drives two options menus with
// synthetic clicks. Both halves act on the one global g_ZU, so a changed game, sub code or board
// size stays for whatever runs next until a test puts it back. The moves come from each game's own
// generator by a fixed rule, which makes a run repeatable. The file fixture switches animation off
// for its tests and on again before the base class tears down.
class SmallGamesFileTest : public coretest::FileTest {
protected:
    SmallGamesFileTest() : FileTest("small") {}
    void SetUp() override
    {
        FileTest::SetUp();
        g_ZU.m_engine.m_animate = false;
    }
    void TearDown() override
    {
        g_ZU.m_engine.m_animate = true;
        FileTest::TearDown();
    }
    // Moves of the game's own list, spread over its choices; stops at the end of the game.
    static int playSome(BaseGame& game, int count)
    {
        XEngine& e = g_ZU.m_engine;
        int played = 0;
        for (int i = 0; i < count && !game.m_gameOver; ++i) {
            GAMEMOVE list[XEngine::MAX_MOVES];
            // The engine's move groups are cleared before the list is asked for, so groups from
            // the previous turn do not reach this one.
            e.resetMoveGroups();
            const int n = game.getListMoves(list, e.m_side);
            if (n == 0)
                break;
            // Steps through the choices by five without chance: with n = 12 the turns take entries
            // 0, 5, 10, 3. A negative count still means a move is there, and the first entry is
            // taken.
            GAMEMOVE const& m = list[n < 0 ? 0 : (i * 5) % n];
            BaseBoard& b = *g_ZU.m_pBoard;
            // A move with no origin has a negative from and is passed with a null source cell. A
            // rejected move ends the run and is not counted in the result.
            if (e.doMove(MOVE_REAL, b.cell(m.to), m.from >= 0 ? b.cell(m.from) : nullptr) == MOVE_REJECTED)
                break;
            ++played;
        }
        return played;
    }
};

}  // namespace

TEST_F(SmallGamesFileTest, TakeBackReplayAndTheFileGiveTheSamePosition)
{
    struct Case {
        BaseGame* game;
        int subCode;
        int rows, cols;
    };
    // Zero rows means the game keeps the board size it has, as for m_bluenile; the others get a
    // size set before the new game starts.
    const Case cases[] = {
        {&g_ZU.m_barrier, 0, 8, 8},  {&g_ZU.m_clobber, 3, 6, 6}, {&g_ZU.m_cavalieriAllAssalto, 0, 8, 8},
        {&g_ZU.m_zonesh, 0, 6, 6},   {&g_ZU.m_entropy, 0, 5, 5}, {&g_ZU.m_bluenile, 0, 0, 0},
        {&g_ZU.m_catsDogs, 0, 8, 8},
    };
    for (Case const& c : cases) {
        BaseGame& game = *c.game;
        SCOPED_TRACE(game.className());
        const int subCode = game.getSubCode();
        game.setSubCode(c.subCode);
        if (c.rows)
            game.setSizes(c.rows, c.cols);
        g_ZU.setGame(&game);
        g_ZU.m_engine.startNewGame();
        // Fourteen turns are asked for, but a game may end early. Six are enough for the three
        // moves taken back below.
        ASSERT_GE(playSome(game, 14), 6);
        const std::string before = position();
        const std::string moves = moveText();
        const int count = g_ZU.m_engine.m_moveIndex;

        EXPECT_TRUE(g_ZU.m_engine.back(false, 3));
        EXPECT_EQ(g_ZU.m_engine.m_moveIndex, count - 3);
        EXPECT_TRUE(g_ZU.m_engine.forward(false, 3));
        EXPECT_EQ(position(), before) << "three moves back and forward";
        EXPECT_TRUE(g_ZU.m_engine.takeBackAll(false));
        EXPECT_EQ(g_ZU.m_engine.m_moveIndex, 0);
        // A count of 0 replays up to the last move, unlike the 3 above, which replays that many.
        g_ZU.m_engine.forward(false, 0);
        EXPECT_EQ(position(), before) << "from the start to the end";

        const std::string file = path((game.className() + ".zu").c_str());
        ASSERT_TRUE(zu::saveFile(file.c_str(), false));
        // The sub code and the current game are changed before loading, so the file itself has to
        // bring both back. Without this the checks below could pass on leftover state.
        game.setSubCode(subCode);
        g_ZU.setGame(BaseGame::m_pGames[0]);
        g_ZU.m_engine.startNewGame();
        std::vector<GameInfo> games;
        EXPECT_EQ(loadFile(file.c_str(), true, games), 1);
        ASSERT_EQ(g_ZU.getGame(), &game);
        EXPECT_EQ(game.getSubCode(), c.subCode);
        EXPECT_EQ(position(), before);
        EXPECT_EQ(moveText(), moves);
        EXPECT_EQ(g_ZU.m_engine.m_moveIndex, count);
        game.setSubCode(subCode);
        g_ZU.setGame(BaseGame::m_pGames[0]);
    }
    g_ZU.m_barrier.setSizes(7, 7);
    g_ZU.m_clobber.setSizes(8, 8);
    EXPECT_TRUE(m_appl.boxes.empty());
}

namespace {

class SmallGamesMenuTest : public coretest::CoreTest {
protected:
    // A press and release on the item at `index` of the menu, through the core.
    int clickAt(MyMenuP& menu, int index)
    {
        // Makes this menu the current one and lays its items out by hand, since nothing has drawn
        // them. Item 1 covers y 50 to 80 and the click for index 1 lands at y 55, five units
        // inside.
        MyMenuP::s_me = &menu;
        menu.m_clicked = nullptr;
        for (int i = 0; i < menu.m_count; ++i) {
            MenuItem& item = menu.m_items[i];
            item.m_x = 10;
            item.m_y = 10 + 40 * i;
            item.m_w = 100;
            item.m_h = 30;
        }
        const int x = 15, y = 15 + 40 * index;
        // The selection under the pointer is made first, then the click acts on it.
        sg::onMenuSelect(x, y);
        return g_ZU.onClick(x, y);
    }
};

}  // namespace

TEST_F(SmallGamesMenuTest, TheOptionsMenusOfBarrierAndClobberWorkThroughTheCore)
{
    Barrier& barrier = g_ZU.m_barrier;
    g_ZU.setGame(&barrier);
    g_ZU.m_engine.startNewGame();
    // The menu type is set to 1 again ahead of each click in this test, so every click starts from
    // the same menu state.
    g_ZU.m_menuType = 1;
    MyMenuP* menu = barrier.getGameMenu();
    MyMenuP& stone = *menu->m_items[1].m_submenu;
    MyMenuP& sizes = *menu->m_items[2].m_submenu;
    clickAt(stone, 0);
    EXPECT_TRUE(barrier.m_jumpStone) << "Yes under jump over stone";
    EXPECT_FALSE(barrier.m_jumpBarrier);
    g_ZU.m_menuType = 1;
    clickAt(stone, 1);
    EXPECT_FALSE(barrier.m_jumpStone);
    g_ZU.m_menuType = 1;
    clickAt(sizes, 1);
    EXPECT_EQ(barrier.m_rows, 8);
    EXPECT_EQ(g_ZU.m_pBoard->m_count, 64) << "a new game on the new board";
    EXPECT_EQ(g_ZU.m_engine.m_moveIndex, 0);
    barrier.setSizes(7, 7);

    Clobber& clobber = g_ZU.m_clobber;
    g_ZU.setGame(&clobber);
    g_ZU.m_engine.startNewGame();
    g_ZU.m_menuType = 1;
    menu = clobber.getGameMenu();
    clickAt(*menu->m_items[1].m_submenu, 1);
    EXPECT_EQ(clobber.m_startLayout, Clobber::FACE_OFF);
    // Cell 8 opens the second row of an eight-column board. It tells the layouts apart: side 0
    // with FACE_OFF, side 1 with ALTERNATE.
    EXPECT_EQ(g_ZU.m_pBoard->m_cells[8].m_stone, 0) << "FaceOff: columns of one colour";
    g_ZU.m_menuType = 1;
    clickAt(*menu->m_items[1].m_submenu, 0);
    EXPECT_EQ(clobber.m_startLayout, Clobber::ALTERNATE);
    EXPECT_EQ(g_ZU.m_pBoard->m_cells[8].m_stone, 1);
    g_ZU.m_menuType = 0;
    MyMenuP::s_me = &g_ZU.m_menuMain;
    g_ZU.setGame(BaseGame::m_pGames[0]);
}
