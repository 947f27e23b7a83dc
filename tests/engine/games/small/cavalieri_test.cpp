// Cavalieri all'assalto: the start, the two wins, the draw, the classes of the move list,
// set-up checks and the move count against a naive reference.
#include <gtest/gtest.h>

#include <random>

#include "engine/zu.h"
#include "smallGames.h"

using small::GameScope;

namespace {

Cavalieri_all_assalto& game() { return g_ZU.m_cavalieriAllAssalto; }

// The knights' race written plainly.
std::vector<std::pair<int, int>> knightMoves(std::vector<int> const& cells, int side)
{
    // The two tables are read with the same index: entry 0 is one row down and two columns right,
    // entry 5 two rows up and one column left.
    static const int JR[8] = {1, 2, 2, 1, -1, -2, -2, -1}, JC[8] = {2, 1, -1, -2, -2, -1, 1, 2};
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < 64; ++i) {
        if (cells[i] != side)
            continue;
        for (int k = 0; k < 8; ++k) {
            const int r = i / 8 + JR[k], c = i % 8 + JC[k];
            // Row and column are checked separately so that a jump cannot wrap round the edge:
            // from cell 27, at (3,3), entry 0 leads to (4,5), cell 37. Only an own knight bars the
            // landing, so captures need no case of their own.
            if (r >= 0 && r < 8 && c >= 0 && c < 8 && cells[r * 8 + c] != side)
                out.emplace_back(i, r * 8 + c);
        }
    }
    return out;
}

// `side` is the one that has just moved. Only its goal row is looked at, as an arrival of the
// other side would have ended the game one ply earlier. The other end is a capture that leaves the
// enemy no knight.
bool knightsEnd(std::vector<int> const& cells, int side)
{
    const int goal = side == 0 ? 7 : 0;
    for (int c = 0; c < 8; ++c)
        if (cells[goal * 8 + c] == side)
            return true;
    return std::count(cells.begin(), cells.end(), side ^ 1) == 0;
}

// Takes its cells from the live board, so the position to be counted must be set up first.
std::uint64_t naivePerft(int side, int depth)
{
    std::vector<int> cells = small::cellValues();
    return small::cellPerft(cells, side, depth, knightMoves, knightsEnd, small::neverStuck);
}

}  // namespace

TEST(Cavalieri, StartPosition)
{
    GameScope scope(game());
    const int perRow[8] = {8, 6, 4, 2, 2, 4, 6, 8};
    for (int r = 0; r < 8; ++r) {
        int n = 0;
        for (int c = 0; c < 8; ++c) {
            CELL const* cell = GameScope::cellAt(r, c);
            if (cell->m_stone == STONE_FREE)
                continue;
            ++n;
            EXPECT_EQ(cell->m_stone, r < 4 ? 0 : 1);
            EXPECT_EQ(cell->m_type, Cavalieri_all_assalto::KNIGHT);
            // Row r may be filled from column min(r, 7 - r) to its mirror, for example 2 to 5 in
            // row 2. Together with the count of 4 for that row this means that the span has no
            // gaps.
            EXPECT_TRUE(c >= std::min(r, 7 - r) && c <= 7 - std::min(r, 7 - r));
        }
        EXPECT_EQ(n, perRow[r]) << "row " << r;
    }
    EXPECT_EQ(game().goalRow(0), 7);
    EXPECT_EQ(game().goalRow(1), 0);
    EXPECT_EQ(game().getListMoves(nullptr, 0), 0) << "without a list only the statistics";
}

TEST(Cavalieri, CasesOfTheRules)
{
    // Each case gives the side, the row and column of the source, then those of the target. In the
    // second case another enemy knight stays on (7,0), so the win comes from the row reached and
    // not from taking the last knight. The illegal jumps also keep an enemy on the board, since
    // the set-up refuses a position without one.
    const std::vector<small::MoveCase> cases = {
        {"a knight reaching the far row wins",
         {"........", "........", "........", "........", "........", "...x....", "........", "o......."},
         0,
         5,
         3,
         7,
         4,
         MOVE_WON},
        {"also when it takes there",
         {"........", "........", "........", "........", "........", "...x....", "........", "o...o..."},
         0,
         5,
         3,
         7,
         4,
         MOVE_WON},
        {"side 1 runs to row 0",
         {"........", "........", ".o......", "........", "........", "........", "......x.", "........"},
         1,
         2,
         1,
         0,
         2,
         MOVE_WON},
        {"taking the last enemy knight wins",
         {"........", "........", "..o.....", "........", "...x....", "........", "........", "........"},
         0,
         4,
         3,
         2,
         2,
         MOVE_WON},
        {"an ordinary jump",
         {"........", "........", "..o.....", "........", "...x....", "........", "........", "o......."},
         0,
         4,
         3,
         2,
         4,
         MOVE_DONE},
        {"not a knight's jump",
         {"........", "........", "..o.....", "........", "...x....", "........", "........", "o......."},
         0,
         4,
         3,
         3,
         3,
         MOVE_REJECTED},
        {"not onto an own knight",
         {"........", "........", "..x.....", "........", "...x....", "........", "........", "o......."},
         0,
         4,
         3,
         2,
         2,
         MOVE_REJECTED},
    };
    small::runCases(game(), cases);
    GameScope scope(game());
    EXPECT_FALSE(scope.setPosition(
        {"........", "...x....", "........", "........", "........", "........", "........", "...x...."}, 0))
        << "no enemy knight";
    EXPECT_FALSE(scope.setPosition(
        {"...o....", "...x....", "........", "........", "........", "........", "........", "...x...."}, 0))
        << "a knight of side 0 on its goal row";
}

TEST(Cavalieri, ThreatsAndSafeAdvancesRankTheMoveList)
{
    GameScope scope(game());
    // A side-1 knight two rows from its goal: moves that do not take it are of class 3.
    ASSERT_TRUE(scope.setPosition(
        {"........", "........", "...o....", "........", "..x.....", "........", "........", "o......."}, 0));
    // Run after each set-up and before any classifying, so that what the classes rest on belongs
    // to the new position.
    game().gather(0);
    // classify() takes the target first and the source second, the reverse of the order in the
    // cases above: here the knight on (4,2) jumps to (2,3).
    EXPECT_EQ(scope.classify(2, 3, 4, 2), MOVE_DONE);
    EXPECT_EQ(game().m_moveClass, 0) << "taking the threat";
    EXPECT_EQ(scope.classify(2, 1, 4, 2), MOVE_DONE);
    EXPECT_EQ(game().m_moveClass, 3);
    GAMEMOVE list[XEngine::MAX_MOVES];
    small::engine().resetMoveGroups();
    // The knight on (4,2) has eight jumps on the board. The seven that leave the threat alone are
    // kept out of the list, not merely ranked lower.
    ASSERT_EQ(game().getListMoves(list, 0), 1) << "only the capture of the threat";
    EXPECT_EQ(list[0].to, GameScope::cellAt(2, 3)->m_index);

    // An advance into the last three rows onto a cell that an own knight covers.
    ASSERT_TRUE(scope.setPosition(
        {"........", "........", "........", "...x...o", "....x...", "........", "........", "........"}, 0));
    game().gather(0);
    // Row 5 is the first of side 0's last three rows, and the knight on (4,4) can reach (5,2) by
    // one row and two columns, so it covers the landing.
    EXPECT_EQ(scope.classify(5, 2, 3, 3), MOVE_DONE);
    EXPECT_EQ(game().m_moveClass, 2);
    // Half the bonus serves as the dividing line: the test tells whether the bonus was given
    // without fixing the other terms of the value.
    EXPECT_GT(game().m_moveValue, Cavalieri_all_assalto::SAFE_ADVANCE / 2);
    // Row 4 lies short of rows 5 to 7, and the knight on (4,4) does not reach (4,1) either, so
    // there is no bonus.
    EXPECT_EQ(scope.classify(4, 1, 3, 3), MOVE_DONE);
    EXPECT_EQ(game().m_moveClass, 0);
    EXPECT_LT(game().m_moveValue, Cavalieri_all_assalto::SAFE_ADVANCE / 2);
    // Without another own knight on it the landing cell is not covered: the moving knight
    // does not guard the cell it stands on.
    ASSERT_TRUE(scope.setPosition(
        {"........", "........", "........", "...x...o", "........", "........", "........", "........"}, 0));
    game().gather(0);
    EXPECT_EQ(scope.classify(5, 2, 3, 3), MOVE_DONE);
    EXPECT_EQ(game().m_moveClass, 0);
}

TEST(Cavalieri, PerftMatchesANaiveReference)
{
    GameScope scope(game());
    for (int d = 1; d <= 3; ++d)
        EXPECT_EQ(game().perftTurns(0, d), naivePerft(0, d)) << d;
    std::mt19937 rng(5);
    for (int trial = 0; trial < 6; ++trial) {
        scope.restart();
        // The walks grow from 6 to 26 jumps in steps of 4. The fixed seed gives the same random
        // numbers on each run, and the position is printed when the counts differ.
        small::randomWalk(game(), rng, 6 + 4 * trial);
        const STONE side = small::engine().m_side;
        // The side is read from the engine after the walk and given to both counters, as each
        // needs to be told who moves first.
        EXPECT_EQ(game().perftTurns(side, 3), naivePerft(side, 3)) << small::positionText();
    }
}
