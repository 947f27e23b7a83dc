// Blue Nile: the board, the first and later drops, the river that may not touch itself, the
// last drop winning, the values, set-up checks and the move count against a naive
// reference on the board's own neighbour links.
#include <gtest/gtest.h>

#include <random>

#include "engine/zu.h"
#include "smallGames.h"

using small::GameScope;

namespace {

Bluenile& game() { return g_ZU.m_bluenile; }

CELL* cell(int i) { return small::board().cell(i); }

// Walks the six direction links in order and skips the null ones at the rim, so a result has three
// to six entries and entry 0 is the first direction that leads to a cell.
std::vector<int> neighbours(int i)
{
    std::vector<int> out;
    for (int d = 0; d < 6; ++d)
        if (cell(i)->m_next[d])
            out.push_back(cell(i)->m_next[d]->m_index);
    return out;
}

// The rules written plainly over the board's neighbour lists.
struct NaiveRiver {
    std::vector<std::vector<int>> links;
    std::vector<int> stones;  // 1 a stone, 0 free, -1 closed
    // A negative value means that no stone has been dropped yet, and legal() then accepts every
    // free cell.
    int last = -1;
    // A free cell is legal if it touches the last stone and no other stone. With stones on 30 and
    // then b, a cell touching both meets 30 in the loop and fails. Closed neighbours hold -1 and
    // do not block.
    bool legal(int c) const
    {
        if (stones[c] != 0)
            return false;
        if (last < 0)
            return true;
        bool next = false;
        for (int n : links[c]) {
            if (n == last)
                next = true;
            else if (stones[n] == 1)
                return false;
        }
        return next;
    }
    // Counts lines of exactly `depth` drops by trying each legal cell and taking it back. `stones`
    // and `last` are shared by all levels of the recursion, so both must be restored before the
    // next candidate is tried.
    std::uint64_t perft(int depth)
    {
        if (depth == 0)
            return 1;
        std::uint64_t total = 0;
        const int before = last;
        for (int c = 0; c < static_cast<int>(stones.size()); ++c) {
            if (!legal(c))
                continue;
            stones[c] = 1;
            last = c;
            bool more = false;
            // Once c is the last stone, a further drop must touch it, so its own links are the
            // only cells to try.
            for (int n : links[c])
                more = more || legal(n);
            // A drop with no successor wins and ends the line. It counts 1 when it is the final
            // ply asked for and 0 when more depth remains, because no line of the full length runs
            // through it.
            total += more ? perft(depth - 1) : (depth == 1);
            stones[c] = 0;
            last = before;
        }
        return total;
    }
    // Puts a stone on c, which the caller must know to be legal, and returns the greatest number
    // of drops that can follow, capped at `depth`. The drop on c is not counted, so 0 at a
    // positive depth means a dead end.
    int longest(int c, int depth)
    {
        if (depth == 0)
            return 0;
        const int before = last;
        stones[c] = 1;
        last = c;
        int best = 0;
        for (int n : links[c])
            if (legal(n))
                best = std::max(best, 1 + longest(n, depth - 1));
        stones[c] = 0;
        last = before;
        return best;
    }
};

// Copies the live position. Stones of both sides become 1 because the river is common to them, and
// `last` has to come along since legality depends on it as much as on the stones.
NaiveRiver fromBoard()
{
    NaiveRiver n;
    for (int i = 0; i < small::board().m_count; ++i) {
        n.links.push_back(neighbours(i));
        const STONE s = cell(i)->m_stone;
        n.stones.push_back(s == 0 || s == 1 ? 1 : s == STONE_FREE ? 0 : -1);
    }
    n.last = game().lastCell();
    return n;
}

MoveCode drop(int i) { return small::engine().doMove(MOVE_REAL, cell(i), nullptr); }

}  // namespace

TEST(Bluenile, BoardAndFirstDrops)
{
    GameScope scope(game());
    ASSERT_EQ(small::board().m_count, 61);
    int links = 0, corners = 0;
    for (int i = 0; i < 61; ++i) {
        links += static_cast<int>(neighbours(i).size());
        corners += neighbours(i).size() == 3;
        EXPECT_EQ(cell(i)->m_available, CELL_AVAILABLE) << "the first drop may go anywhere";
    }
    // The sum sees each edge from both ends: 6 corners with 3 links, 18 other rim cells with 4 and
    // 37 inner cells with 6 give 18 + 72 + 222 = 312.
    EXPECT_EQ(links, 2 * 156) << "a hexagon of side 5 has 156 edges";
    EXPECT_EQ(corners, 6);
    EXPECT_EQ(small::legal(game(), 0).size(), 61u);
    EXPECT_EQ(drop(30), MOVE_DONE);
    EXPECT_EQ(small::legal(game(), 1).size(), 6u) << "next to the first stone only";
    const int b = neighbours(30)[0];
    EXPECT_EQ(drop(b), MOVE_DONE);
    // Of b's neighbours, the stone 30 and the two cells that touch it are out.
    const auto third = small::legal(game(), 0);
    // b has six links; less the stone on 30 and the two cells shared with 30, three remain.
    EXPECT_EQ(third.size(), 3u);
    for (int i = 0; i < 61; ++i) {
        const auto around = neighbours(i);
        // The free test leaves out b itself, so five cells are checked. Two of them touch b as
        // well as 30; the other three do not touch the last stone at all. A rejected drop must
        // leave the position as it was, since the loop goes on with it.
        const bool touchesFirst = cell(i)->m_stone == STONE_FREE && std::count(around.begin(), around.end(), 30) > 0;
        if (touchesFirst) {
            EXPECT_EQ(cell(i)->m_available, CELL_NOT_AVAILABLE) << i;
            EXPECT_EQ(drop(i), MOVE_REJECTED) << "it would touch an older stone";
        }
    }
    for (auto const& m : third)
        EXPECT_EQ(cell(m.second)->m_available, CELL_AVAILABLE);
}

TEST(Bluenile, TheLastDropWinsAndTheValuesCountTheRiver)
{
    GameScope scope(game());
    // A corner whose three neighbours touch one another: after a drop on the middle one,
    // the corner is a dead end.
    int corner = -1, middle = -1;
    for (int i = 0; i < 61 && corner < 0; ++i) {
        const auto n = neighbours(i);
        if (n.size() != 3)
            continue;
        for (int m : n) {
            const auto around = neighbours(m);
            int shared = 0;
            for (int o : n)
                shared += o != m && std::count(around.begin(), around.end(), o) > 0;
            // Of a corner's three neighbours, the two on the rim touch only the middle one, which
            // touches both, so a count of 2 singles it out.
            if (shared == 2) {
                corner = i;
                middle = m;
            }
        }
    }
    ASSERT_GE(corner, 0);
    EXPECT_EQ(drop(middle), MOVE_DONE);
    // The corner's two remaining neighbours both touch the stone on the middle cell, which is no
    // longer the last one, so no drop can follow.
    EXPECT_EQ(drop(corner), MOVE_WON);
    EXPECT_TRUE(game().m_gameOver);

    // Values: an even number of drops left after a move is good for the mover.
    std::mt19937 rng(9);
    int seen[2] = {0, 0};
    for (int trial = 0; trial < 40; ++trial) {
        scope.restart();
        // The walks are 2 to 13 drops long. Some may finish the game and are skipped, which is why
        // the counts in `seen` are checked at the end.
        small::randomWalk(game(), rng, 2 + trial % 12);
        if (game().m_gameOver)
            continue;
        for (auto const& m : small::legal(game(), small::engine().m_side)) {
            NaiveRiver naive = fromBoard();
            // The reference stops at the same depth as the game, because a longer river cut at
            // another length could have the other parity.
            const int river = naive.longest(m.second, Bluenile::LOOK_AHEAD);
            game().m_moveClass = 0;
            const MoveCode code = small::engine().doMove(MOVE_CLASSIFY, cell(m.second), nullptr);
            EXPECT_EQ(code, river == 0 ? MOVE_WON : MOVE_DONE);
            if (code == MOVE_DONE) {
                // With a river of 2 the opponent drops and then the mover drops last, giving 1.0;
                // with 1 or 3 the opponent drops last, giving -1.0.
                EXPECT_EQ(game().m_moveValue, river % 2 == 0 ? 1.0 : -1.0) << "river " << river;
                ++seen[river % 2];
            }
        }
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

TEST(Bluenile, SetUpHoldsNoStones)
{
    GameScope scope(game());
    EXPECT_FALSE(scope.setCells({{30, 0}}, 1)) << "which stone was last cannot be told";
    ASSERT_TRUE(scope.setCells({{30, STONE_CLOSED}, {0, STONE_CLOSED}}, 0));
    EXPECT_EQ(small::legal(game(), 0).size(), 59u);
    EXPECT_EQ(drop(30), MOVE_REJECTED);
}

TEST(Bluenile, PerftMatchesANaiveReference)
{
    GameScope scope(game());
    for (int d = 1; d <= 5; ++d)
        EXPECT_EQ(game().perftTurns(0, d), fromBoard().perft(d)) << d;
    // After one drop that stone is both the only and the last one, so each of its neighbours is
    // legal and the count equals the 312 links summed over the cells.
    EXPECT_EQ(game().perftTurns(0, 2), 312u) << "every first drop, then each of its neighbours";
    std::mt19937 rng(4);
    for (int trial = 0; trial < 8; ++trial) {
        scope.restart();
        small::randomWalk(game(), rng, 1 + 2 * trial);
        if (game().m_gameOver)
            continue;
        EXPECT_EQ(game().perftTurns(small::engine().m_side, 6), fromBoard().perft(6)) << small::positionText();
    }
}
