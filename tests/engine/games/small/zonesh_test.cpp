// Zonesh: the home zones, straight steps at home, the two wins, the draw, set-up checks and
// the move count against a naive reference.
#include <gtest/gtest.h>

#include <random>

#include "engine/zu.h"
#include "smallGames.h"

using small::GameScope;

namespace {

Zonesh& game() { return g_ZU.m_zonesh; }

struct NaiveZonesh {
    std::vector<int> cells;  // 36 cells
    static bool home(int cell, int side)
    {
        const int r = cell / 6, c = cell % 6;
        return side == 0 ? r + c < 4 : (5 - r) + (5 - c) < 4;
    }
    template <class F> void moves(int side, F f) const
    {
        for (int i = 0; i < 36; ++i) {
            if (cells[i] != side)
                continue;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    if ((dr == 0 && dc == 0) || (home(i, side) && dr != 0 && dc != 0))
                        continue;
                    const int r = i / 6 + dr, c = i % 6 + dc;
                    if (r >= 0 && r < 6 && c >= 0 && c < 6 && cells[r * 6 + c] != side)
                        f(i, r * 6 + c);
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
            const bool won = t == (side == 0 ? 35 : 0) || std::count(cells.begin(), cells.end(), side ^ 1) == 0;
            n += won ? (depth == 1) : perft(side ^ 1, depth - 1);
            cells[f] = side;
            cells[t] = taken;
        }
        return n;
    }
};

NaiveZonesh fromBoard()
{
    NaiveZonesh n;
    for (int i = 0; i < 36; ++i) {
        const STONE s = small::board().m_cells[i].m_stone;
        n.cells.push_back(s == 0 || s == 1 ? s : 2);
    }
    return n;
}

}  // namespace

TEST(Zonesh, StartInTheHomeZones)
{
    GameScope scope(game());
    int count[3] = {0, 0, 0};
    for (int i = 0; i < 36; ++i) {
        CELL const& c = small::board().m_cells[i];
        const int side = c.m_stone == 0 ? 0 : c.m_stone == 1 ? 1 : 2;
        ++count[side];
        EXPECT_EQ(side == 0, c.m_row + c.m_col < 4) << i;
        EXPECT_EQ(c.m_mark, side == 2 ? 0 : side + 1) << "the zones are outlined";
    }
    EXPECT_EQ(count[0], 10);
    EXPECT_EQ(count[1], 10);
    EXPECT_EQ(game().targetCell(0), 35);
    EXPECT_EQ(game().targetCell(1), 0);
    EXPECT_EQ(small::legal(game(), 0).size(), 8u) << "straight steps out of the zone only";
}

TEST(Zonesh, CasesOfTheRules)
{
    struct Case {
        char const* name;
        std::vector<std::string> rows;
        STONE side;
        int fr, fc, tr, tc;
        MoveCode want;
    };
    const Case cases[] = {
        {"at home no diagonal step", {"x.....", "......", "......", "......", "......", ".....o"}, 0, 0, 0, 1, 1, MOVE_REJECTED},
        {"not even to take", {"x.....", ".o....", "......", "......", "......", ".....o"}, 0, 0, 0, 1, 1, MOVE_REJECTED},
        {"a straight step at home", {"x.....", "......", "......", "......", "......", ".....o"}, 0, 0, 0, 0, 1, MOVE_DONE},
        {"outside the zone a diagonal step", {"......", "......", "..x...", "......", "......", ".....o"}, 0, 2, 2, 3, 3, MOVE_DONE},
        {"back into the zone diagonally", {"......", "......", "..x...", "......", "......", ".....o"}, 0, 2, 2, 1, 1, MOVE_DONE},
        {"reaching the far corner wins", {"......", "......", "......", "......", "....x.", "..o..."}, 0, 4, 4, 5, 5, MOVE_WON},
        {"taking there wins too", {"......", "......", "......", "......", "....x.", "..o..o"}, 0, 4, 4, 5, 5, MOVE_WON},
        {"taking the last stone wins", {"......", "......", "..x...", "..o...", "......", "......"}, 0, 2, 2, 3, 2, MOVE_WON},
        {"side 1 runs to cell 0", {".o....", "......", "......", "......", "......", "..x..."}, 1, 0, 1, 0, 0, MOVE_WON},
        {"side 1 steps straight in its zone", {"x.....", "......", "......", "......", "......", ".....o"}, 1, 5, 5, 4, 4, MOVE_REJECTED},
        {"not onto an own stone", {"xx....", "......", "......", "......", "......", ".....o"}, 0, 0, 0, 0, 1, MOVE_REJECTED},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        GameScope scope(game());
        ASSERT_TRUE(scope.setPosition(c.rows, c.side));
        EXPECT_EQ(scope.play(c.tr, c.tc, c.fr, c.fc), c.want);
    }
    GameScope scope(game());
    // After stepping back in, the stone steps straight again.
    ASSERT_TRUE(scope.setPosition({"......", "......", "..x...", "......", "......", ".....o"}, 0));
    ASSERT_EQ(scope.play(1, 1, 2, 2), MOVE_DONE);
    ASSERT_EQ(scope.play(4, 5, 5, 5), MOVE_DONE);
    EXPECT_EQ(scope.play(0, 0, 1, 1), MOVE_REJECTED);
    EXPECT_EQ(game().onSelectCell(GameScope::cellAt(1, 1), 0), 4);

    EXPECT_FALSE(scope.setPosition({"......", "......", "......", "......", "......", ".....x"}, 0)) << "no enemy stone";
    EXPECT_FALSE(scope.setPosition({"......", "......", "..o...", "......", "......", ".....x"}, 0))
        << "a stone already on its goal corner";
}

TEST(Zonesh, PerftMatchesANaiveReference)
{
    GameScope scope(game());
    for (int d = 1; d <= 5; ++d)
        EXPECT_EQ(game().perftTurns(0, d), fromBoard().perft(0, d)) << d;
    std::mt19937 rng(3);
    for (int trial = 0; trial < 8; ++trial) {
        scope.restart();
        small::randomWalk(game(), rng, 5 + 3 * trial);
        const STONE side = small::engine().m_side;
        EXPECT_EQ(game().perftTurns(side, 4), fromBoard().perft(side, 4)) << small::positionText();
    }
}
