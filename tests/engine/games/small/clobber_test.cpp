// Clobber: the two start layouts, captures, the end, the cannibal form, the stored options
// and the move count against a naive reference.
#include <gtest/gtest.h>

#include <random>

#include "base/myMessages.h"
#include "engine/zu.h"
#include "smallGames.h"

using small::GameScope;

namespace {

// Exercises the Clobber object in g_ZU through the engine and the shared board, and compares its
// turn counts with a second, plain implementation of the rules. The options live in that one
// object, so a test sets size and sub code first and then builds a GameScope, which lays out the
// start position for them. The scope records the values it finds and gives them back on
// destruction. A size or sub code set just before a scope therefore outlives it, and the tests put
// 8 x 8 and sub code 0 back themselves.
Clobber& game() { return g_ZU.m_clobber; }

// Clobber written plainly.
std::uint64_t naivePerft(int side, int depth)
{
    const int rows = game().m_rows, cols = game().m_cols;
    const bool cannibal = game().m_cannibal;
    // The board size and the cannibal flag are copied into the closure, so the reference works
    // from the cell vector alone and never looks at the game's own move code.
    auto captures = [=](std::vector<int> const& cells, int s) {
        static const int DR[4] = {-1, 1, 0, 0}, DC[4] = {0, 0, -1, 1};
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < rows * cols; ++i) {
            if (cells[i] != s)
                continue;
            for (int d = 0; d < 4; ++d) {
                // Row and column are checked separately, because an index alone would wrap: on 5
                // columns, cell 4 stepping right gives column 5 and is dropped instead of becoming
                // cell 5 in the next row.
                const int r = i / cols + DR[d], c = i % cols + DC[d];
                if (r < 0 || r >= rows || c < 0 || c >= cols)
                    continue;
                const int n = r * cols + c;
                // s ^ 1 turns 0 into 1 and back. Free cells are 2 and closed cells 3, so neither
                // test can match them.
                if (cells[n] == (s ^ 1) || (cannibal && cells[n] == s))
                    out.emplace_back(i, n);
            }
        }
        return out;
    };
    // Judged after side s has moved: if the opponent then has no capture, the game is over.
    auto ends = [&](std::vector<int> const& cells, int s) { return captures(cells, s ^ 1).empty(); };
    std::vector<int> cells = small::cellValues();
    // No pass is needed here: a side left without a capture has already ended the game through
    // ends, which cellPerft asks before stuck.
    return small::cellPerft(cells, side, depth, captures, ends, small::neverStuck);
}

int stones(STONE side)
{
    int n = 0;
    for (int i = 0; i < small::board().m_count; ++i)
        n += small::board().m_cells[i].m_stone == side;
    return n;
}

}  // namespace

TEST(Clobber, StartLayouts)
{
    struct Case {
        int size, layout, side0, side1;
    };
    // Alternating on 25 cells gives one side the odd cell, 13 to 12. Face-off on 5 columns gives
    // side 0 columns 0, 2 and 4, so 3 x 5 = 15 against 10.
    for (Case c : {Case{5, Clobber::ALTERNATE, 13, 12}, Case{5, Clobber::FACE_OFF, 15, 10},
                   Case{8, Clobber::ALTERNATE, 32, 32}, Case{4, Clobber::FACE_OFF, 8, 8}}) {
        // Size and layout must be in place before the scope is built, since its constructor starts
        // the new game that fills the board.
        game().setSizes(c.size, c.size);
        game().setSubCode(c.layout);
        GameScope scope(game());
        SCOPED_TRACE(c.size * 10 + c.layout);
        EXPECT_EQ(stones(0), c.side0);
        EXPECT_EQ(stones(1), c.side1);
        EXPECT_EQ(stones(STONE_FREE), 0);
        if (c.layout == Clobber::FACE_OFF) {
            for (int r = 0; r < c.size; ++r)
                EXPECT_EQ(GameScope::cellAt(r, 2)->m_stone, 0) << "side 0 holds the even columns";
        }
    }
    // Each scope in the loop gave back its own case's size and layout, so the usual ones are set
    // only after the last scope is gone.
    game().setSizes(8, 8);
    game().setSubCode(0);
}

TEST(Clobber, CasesOfTheRules)
{
    // The refused moves below compare the board's prompt with a message looked up by its code, so
    // the message texts are loaded first.
    mylb::loadMessages();
    game().setSizes(5, 5);
    struct Case {
        char const* name;
        std::vector<std::string> rows;
        STONE side;
        bool cannibal;
        int fr, fc, tr, tc;
        MoveCode want;
    };
    // Each picture leaves the side to move at least one capture, even where the tested move is
    // refused, because setPosition would otherwise turn the position down. In "never diagonally" x
    // can still take the o below it. In the last cannibal case the pair of o stones two rows down
    // keeps the game going, as side 1 may take its own stone.
    const Case cases[] = {
        {"a capture that leaves the other side a capture",
         {"xo...", "ox...", ".....", ".....", "....."},
         0,
         false,
         0,
         0,
         0,
         1,
         MOVE_DONE},
        {"the last capture wins", {"xo...", ".....", ".....", ".....", "....."}, 0, false, 0, 0, 0, 1, MOVE_WON},
        {"it wins for side 1 too", {"x....", ".....", "...ox", ".....", "....."}, 1, false, 2, 3, 2, 4, MOVE_WON},
        {"a stone moves only by capturing",
         {"xo...", ".....", ".....", ".....", "....."},
         0,
         false,
         0,
         0,
         1,
         0,
         MOVE_REJECTED},
        {"never diagonally", {"x....", "oo...", ".....", ".....", "....."}, 0, false, 0, 0, 1, 1, MOVE_REJECTED},
        {"nor onto an own stone", {"xxo..", ".....", ".....", ".....", "....."}, 0, false, 0, 0, 0, 1, MOVE_REJECTED},
        {"unless in cannibal clobber", {"xxo..", ".....", ".....", ".....", "....."}, 0, true, 0, 0, 0, 1, MOVE_DONE},
        {"where own stones also count as captures left",
         {"xxo..", ".....", "..oo.", ".....", "....."},
         0,
         true,
         0,
         1,
         0,
         2,
         MOVE_DONE},
        {"only the side to move moves",
         {"xo...", "ox...", ".....", ".....", "....."},
         0,
         false,
         0,
         1,
         0,
         0,
         MOVE_REJECTED},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        game().setSubCode(c.cannibal ? Clobber::CANNIBAL : 0);
        GameScope scope(game());
        ASSERT_TRUE(scope.setPosition(c.rows, c.side));
        // play takes the target first and the source second, the reverse of the order in the
        // table.
        EXPECT_EQ(scope.play(c.tr, c.tc, c.fr, c.fc), c.want);
        if (c.want == MOVE_REJECTED) {
            EXPECT_EQ(small::board().prompt(), mylb::getMessage(MSG_INVALID_MOVE));
        } else {
            EXPECT_EQ(GameScope::cellAt(c.tr, c.tc)->m_stone, c.side);
            EXPECT_EQ(GameScope::cellAt(c.fr, c.fc)->m_stone, STONE_FREE);
        }
    }
    game().setSubCode(0);
    {
        GameScope scope(game());
        // The gap in column 1 keeps x and o from being neighbours.
        EXPECT_FALSE(scope.setPosition({"x.o..", ".....", ".....", ".....", "....."}, 0)) << "no capture to make";
        // The o below x offers a capture, so the closed cell is what makes this position
        // unacceptable.
        EXPECT_FALSE(scope.setPosition({"x#o..", "o....", ".....", ".....", "....."}, 0)) << "a closed cell";

        // A stone with no enemy next to it has nothing marked; one with enemies has them.
        ASSERT_TRUE(scope.setPosition({"x.o..", "o....", "....x", ".....", "....."}, 0));
        // The expected result is the number of targets: none for the lone stone on row 2, one for
        // the corner stone, whose only enemy neighbour is at row 1, column 0.
        EXPECT_EQ(game().onSelectCell(GameScope::cellAt(2, 4), 0), 0);
        EXPECT_EQ(game().onSelectCell(GameScope::cellAt(0, 0), 0), 1);
        EXPECT_EQ(GameScope::cellAt(1, 0)->m_available, CELL_AVAILABLE);
        EXPECT_EQ(GameScope::cellAt(0, 2)->m_available, CELL_NOT_AVAILABLE);
    }
    game().setSizes(8, 8);  // after the scope, which gives back the 5 x 5 it found
}

TEST(Clobber, MenusAndStoredOptions)
{
    GameScope scope(game());
    for (int stored : {4, -1, 99}) {
        game().setSubCode(stored);
        EXPECT_EQ(game().getSubCode(), 0) << "not an offered value: " << stored;
    }
    // Layout and cannibal are separate bits of one stored code, so both settings must come out of
    // the combined value.
    game().setSubCode(Clobber::FACE_OFF | Clobber::CANNIBAL);
    EXPECT_EQ(game().m_startLayout, Clobber::FACE_OFF);
    EXPECT_TRUE(game().m_cannibal);
    EXPECT_TRUE(game().m_ownTarget) << "a drag may end on an own stone";
    game().setSubCode(0);
    // The scope laid out its board before the options changed, so a restart is needed to have the
    // start position of sub code 0 on the board.
    scope.restart();

    MyMenuP* menu = game().getGameMenu();
    MyMenuP* layouts = menu->m_items[1].m_submenu;
    ASSERT_TRUE(layouts);
    EXPECT_TRUE(layouts->m_items[0].m_selected);
    // The layout in force: no new game.
    EXPECT_EQ(scope.play(0, 1, 0, 0), MOVE_DONE);
    // s_me is a static shared by the menus. The test points it at the submenu holding the chosen
    // item before each group of commands and clears it at the end, so that no later test finds it
    // set.
    MyMenuP::s_me = layouts;
    game().onCommand(0, &layouts->m_items[0]);
    EXPECT_EQ(small::engine().m_moveIndex, 1) << "the game goes on";
    // The other layout: a new game in it.
    game().onCommand(0, &layouts->m_items[1]);
    // The index was 1 after the capture above, so 0 shows that a new game has begun.
    EXPECT_EQ(small::engine().m_moveIndex, 0);
    EXPECT_EQ(game().m_startLayout, Clobber::FACE_OFF);
    // In the alternating layout this neighbour of side 0's corner stone belongs to side 1; in
    // face-off column 0 is all side 0.
    EXPECT_EQ(GameScope::cellAt(1, 0)->m_stone, 0);
    EXPECT_TRUE(layouts->m_items[1].m_selected);
    MyMenuP* cannibal = menu->m_items[2].m_submenu;
    MyMenuP::s_me = cannibal;
    EXPECT_EQ(game().onCommand(0, &cannibal->m_items[0]), BaseGame::COMMAND_DONE);
    EXPECT_TRUE(game().m_cannibal);
    MyMenuP::s_me = nullptr;
    game().setSubCode(0);
}

TEST(Clobber, PerftMatchesANaiveReference)
{
    std::mt19937 rng(11);
    int compared = 0;
    for (int size : {4, 5, 6}) {
        for (int sub : {0, 1, 2, 3}) {
            game().setSizes(size, size);
            game().setSubCode(sub);
            GameScope scope(game());
            // The number of lines grows quickly with the board, so only the 4 x 4 board is counted
            // to depth 4 from the start.
            const int depth = size == 4 ? 4 : 3;
            EXPECT_EQ(game().perftTurns(0, depth), naivePerft(0, depth)) << size << " " << sub;
            // Walks of 7, 8 or 9 moves reach positions with gaps in them. The walk can stop
            // earlier when every move left would end the game, so the side to move is read from
            // the engine afterwards.
            small::randomWalk(game(), rng, 3 + size);
            if (game().m_gameOver)
                continue;
            const STONE side = small::engine().m_side;
            EXPECT_EQ(game().perftTurns(side, 3), naivePerft(side, 3)) << small::positionText();
            ++compared;
        }
    }
    // Of the 12 combinations more than half must reach the second comparison, so skipped positions
    // cannot hollow out the test unnoticed.
    EXPECT_GT(compared, 6);
    game().setSizes(8, 8);
    game().setSubCode(0);
    GameScope scope(game());
    // 8 rows of 7 horizontal pairs and 8 columns of 7 vertical pairs make 112, and side 0 has one
    // capture in each pair.
    EXPECT_EQ(game().perftTurns(0, 1), 112u) << "every neighbouring pair of the full 8 x 8 board";
    EXPECT_EQ(game().perftTurns(0, 2), naivePerft(0, 2));
}
