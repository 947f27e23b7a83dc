// Cavalieri all'assalto: the start, the two wins, the draw, the classes of the move list,
// set-up checks and the move count against a naive reference.
#include <gtest/gtest.h>

#include <random>

#include "engine/zu.h"
#include "smallGames.h"

using small::GameScope;

namespace {

Cavalieri_all_assalto& game() { return g_ZU.m_cavalieriAllAssalto; }

struct NaiveKnights {
    std::vector<int> cells;  // 64 cells, 0 / 1 / 2
    static constexpr int JR[8] = {1, 2, 2, 1, -1, -2, -2, -1}, JC[8] = {2, 1, -1, -2, -2, -1, 1, 2};
    template <class F> void moves(int side, F f) const
    {
        for (int i = 0; i < 64; ++i) {
            if (cells[i] != side)
                continue;
            for (int k = 0; k < 8; ++k) {
                const int r = i / 8 + JR[k], c = i % 8 + JC[k];
                if (r >= 0 && r < 8 && c >= 0 && c < 8 && cells[r * 8 + c] != side)
                    f(i, r * 8 + c);
            }
        }
    }
    std::uint64_t perft(int side, int depth)
    {
        if (depth == 0)
            return 1;
        std::vector<std::pair<int, int>> list;
        moves(side, [&](int f, int t) { list.emplace_back(f, t); });
        std::uint64_t n = 0;
        for (auto [f, t] : list) {
            const int taken = cells[t];
            cells[t] = side;
            cells[f] = 2;
            const int left = static_cast<int>(std::count(cells.begin(), cells.end(), side ^ 1));
            const bool goal = t / 8 == (side == 0 ? 7 : 0);
            n += goal || left == 0 ? (depth == 1) : perft(side ^ 1, depth - 1);
            cells[f] = side;
            cells[t] = taken;
        }
        return n;
    }
};

NaiveKnights fromBoard()
{
    NaiveKnights n;
    for (int i = 0; i < 64; ++i) {
        const STONE s = small::board().m_cells[i].m_stone;
        n.cells.push_back(s == 0 || s == 1 ? s : 2);
    }
    return n;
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
    struct Case {
        char const* name;
        std::vector<std::string> rows;
        STONE side;
        int fr, fc, tr, tc;
        MoveCode want;
    };
    const Case cases[] = {
        {"a knight reaching the far row wins", {"........", "........", "........", "........", "........", "...x....", "........", "o......."}, 0, 5, 3, 7, 4, MOVE_WON},
        {"also when it takes there", {"........", "........", "........", "........", "........", "...x....", "........", "o...o..."}, 0, 5, 3, 7, 4, MOVE_WON},
        {"side 1 runs to row 0", {"........", "........", ".o......", "........", "........", "........", "......x.", "........"}, 1, 2, 1, 0, 2, MOVE_WON},
        {"taking the last enemy knight wins", {"........", "........", "..o.....", "........", "...x....", "........", "........", "........"}, 0, 4, 3, 2, 2, MOVE_WON},
        {"an ordinary jump", {"........", "........", "..o.....", "........", "...x....", "........", "........", "o......."}, 0, 4, 3, 2, 4, MOVE_DONE},
        {"not a knight's jump", {"........", "........", "..o.....", "........", "...x....", "........", "........", "o......."}, 0, 4, 3, 3, 3, MOVE_REJECTED},
        {"not onto an own knight", {"........", "........", "..x.....", "........", "...x....", "........", "........", "o......."}, 0, 4, 3, 2, 2, MOVE_REJECTED},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        GameScope scope(game());
        ASSERT_TRUE(scope.setPosition(c.rows, c.side));
        EXPECT_EQ(scope.play(c.tr, c.tc, c.fr, c.fc), c.want);
    }
    GameScope scope(game());
    EXPECT_FALSE(scope.setPosition({"........", "...x....", "........", "........", "........", "........", "........", "...x...."}, 0))
        << "no enemy knight";
    EXPECT_FALSE(scope.setPosition({"...o....", "...x....", "........", "........", "........", "........", "........", "...x...."}, 0))
        << "a knight of side 0 on its goal row";
}

TEST(Cavalieri, ThreatsAndSafeAdvancesRankTheMoveList)
{
    GameScope scope(game());
    // A side-1 knight two rows from its goal: moves that do not take it are of class 3.
    ASSERT_TRUE(scope.setPosition({"........", "........", "...o....", "........", "..x.....", "........", "........", "o......."}, 0));
    game().gather(0);
    EXPECT_EQ(scope.classify(2, 3, 4, 2), MOVE_DONE);
    EXPECT_EQ(game().m_moveClass, 0) << "taking the threat";
    EXPECT_EQ(scope.classify(2, 1, 4, 2), MOVE_DONE);
    EXPECT_EQ(game().m_moveClass, 3);
    GAMEMOVE list[XEngine::MAX_MOVES];
    small::engine().resetMoveGroups();
    ASSERT_EQ(game().getListMoves(list, 0), 1) << "only the capture of the threat";
    EXPECT_EQ(list[0].to, GameScope::cellAt(2, 3)->m_index);

    // An advance into the last three rows onto a cell that an own knight covers.
    ASSERT_TRUE(scope.setPosition({"........", "........", "........", "...x...o", "....x...", "........", "........", "........"}, 0));
    game().gather(0);
    EXPECT_EQ(scope.classify(5, 2, 3, 3), MOVE_DONE);
    EXPECT_EQ(game().m_moveClass, 2);
    EXPECT_GT(game().m_moveValue, Cavalieri_all_assalto::SAFE_ADVANCE / 2);
    EXPECT_EQ(scope.classify(4, 1, 3, 3), MOVE_DONE);
    EXPECT_EQ(game().m_moveClass, 0);
    EXPECT_LT(game().m_moveValue, Cavalieri_all_assalto::SAFE_ADVANCE / 2);
}

TEST(Cavalieri, PerftMatchesANaiveReference)
{
    GameScope scope(game());
    for (int d = 1; d <= 3; ++d)
        EXPECT_EQ(game().perftTurns(0, d), fromBoard().perft(0, d)) << d;
    std::mt19937 rng(5);
    for (int trial = 0; trial < 6; ++trial) {
        scope.restart();
        small::randomWalk(game(), rng, 6 + 4 * trial);
        const STONE side = small::engine().m_side;
        EXPECT_EQ(game().perftTurns(side, 3), fromBoard().perft(side, 3)) << small::positionText();
    }
}
