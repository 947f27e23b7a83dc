// Zonesh: the home zones, straight steps at home, the two wins, the draw, set-up checks and
// the move count against a naive reference.
#include <gtest/gtest.h>

#include <random>

#include "engine/zu.h"
#include "smallGames.h"

using small::GameScope;

namespace {

// Checks the Zonesh object in g_ZU on its 6 x 6 board, where cell 0 is side 1's goal corner and
// cell 35 side 0's. Pictures of single situations are played through the engine, and the functions
// home, steps and raceEnds restate the rules for cellPerft, whose counts must equal the game's
// perftTurns. A GameScope puts the game on the shared board first, because both counts start from
// the position that lies there.
Zonesh& game() { return g_ZU.m_zonesh; }

bool home(int cell, int side)
{
    const int r = cell / 6, c = cell % 6;
    // Side 0's zone is the triangle of 4 + 3 + 2 + 1 = 10 cells at cell 0, and side 1's is the
    // same triangle turned half round. Cell 22, row 3 and column 4, gives 2 + 1 = 3 and is inside
    // side 1's.
    return side == 0 ? r + c < 4 : (5 - r) + (5 - c) < 4;
}

// The corner race written plainly.
std::vector<std::pair<int, int>> steps(std::vector<int> const& cells, int side)
{
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < 36; ++i) {
        if (cells[i] != side)
            continue;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                // Only the cell the stone leaves is tested against its own zone, so a diagonal
                // step into the zone is allowed: from row 2, column 2 to row 1, column 1.
                if ((dr == 0 && dc == 0) || (home(i, side) && dr != 0 && dc != 0))
                    continue;
                const int r = i / 6 + dr, c = i % 6 + dc;
                // A target may be free or hold an enemy stone, which is then taken; an own stone
                // blocks the step.
                if (r >= 0 && r < 6 && c >= 0 && c < 6 && cells[r * 6 + c] != side)
                    out.emplace_back(i, r * 6 + c);
            }
    }
    return out;
}

bool raceEnds(std::vector<int> const& cells, int side)
{
    // Asked for the side that has just moved: it stands on the far corner, or it has taken the
    // last enemy stone.
    return cells[side == 0 ? 35 : 0] == side || std::count(cells.begin(), cells.end(), side ^ 1) == 0;
}

std::uint64_t naivePerft(int side, int depth)
{
    std::vector<int> cells = small::cellValues();
    return small::cellPerft(cells, side, depth, steps, raceEnds, small::neverStuck);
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
        // Compares two truth values, so it fails both for a missing stone inside the zone and for
        // a side 0 stone outside it.
        EXPECT_EQ(side == 0, c.m_row + c.m_col < 4) << i;
        // At the start stones and zones coincide, so the mark can be told from the stone: 1 in
        // side 0's zone, 2 in side 1's and 0 between them.
        EXPECT_EQ(c.m_mark, side == 2 ? 0 : side + 1) << "the zones are outlined";
    }
    EXPECT_EQ(count[0], 10);
    EXPECT_EQ(count[1], 10);
    EXPECT_EQ(game().targetCell(0), 35);
    EXPECT_EQ(game().targetCell(1), 0);
    // Only the four stones on the zone's edge, where row + column is 3, have a free neighbour.
    // Each can step right or down, which makes 8.
    EXPECT_EQ(small::legal(game(), 0).size(), 8u) << "straight steps out of the zone only";
}

TEST(Zonesh, CasesOfTheRules)
{
    // After the side to move come the source row and column, then the target. In both corner wins
    // an o stays on row 5, column 2, so the win comes from the corner and not from taking the last
    // stone. The diagonal step there is legal because row 4, column 4 lies in the opponent's zone,
    // not in the mover's own.
    const std::vector<small::MoveCase> cases = {
        {"at home no diagonal step",
         {"x.....", "......", "......", "......", "......", ".....o"},
         0,
         0,
         0,
         1,
         1,
         MOVE_REJECTED},
        {"not even to take",
         {"x.....", ".o....", "......", "......", "......", ".....o"},
         0,
         0,
         0,
         1,
         1,
         MOVE_REJECTED},
        {"a straight step at home",
         {"x.....", "......", "......", "......", "......", ".....o"},
         0,
         0,
         0,
         0,
         1,
         MOVE_DONE},
        {"outside the zone a diagonal step",
         {"......", "......", "..x...", "......", "......", ".....o"},
         0,
         2,
         2,
         3,
         3,
         MOVE_DONE},
        {"back into the zone diagonally",
         {"......", "......", "..x...", "......", "......", ".....o"},
         0,
         2,
         2,
         1,
         1,
         MOVE_DONE},
        {"reaching the far corner wins",
         {"......", "......", "......", "......", "....x.", "..o..."},
         0,
         4,
         4,
         5,
         5,
         MOVE_WON},
        {"taking there wins too",
         {"......", "......", "......", "......", "....x.", "..o..o"},
         0,
         4,
         4,
         5,
         5,
         MOVE_WON},
        {"taking the last stone wins",
         {"......", "......", "..x...", "..o...", "......", "......"},
         0,
         2,
         2,
         3,
         2,
         MOVE_WON},
        {"side 1 runs to cell 0",
         {".o....", "......", "......", "......", "......", "..x..."},
         1,
         0,
         1,
         0,
         0,
         MOVE_WON},
        {"side 1 steps straight in its zone",
         {"x.....", "......", "......", "......", "......", ".....o"},
         1,
         5,
         5,
         4,
         4,
         MOVE_REJECTED},
        {"not onto an own stone",
         {"xx....", "......", "......", "......", "......", ".....o"},
         0,
         0,
         0,
         0,
         1,
         MOVE_REJECTED},
    };
    small::runCases(game(), cases);
    GameScope scope(game());
    // After stepping back in, the stone steps straight again.
    ASSERT_TRUE(scope.setPosition({"......", "......", "..x...", "......", "......", ".....o"}, 0));
    ASSERT_EQ(scope.play(1, 1, 2, 2), MOVE_DONE);
    // Side 1 has to answer before side 0 can move again; it steps straight, as its stone is at
    // home.
    ASSERT_EQ(scope.play(4, 5, 5, 5), MOVE_DONE);
    // The target is free and one step away, so the diagonal out of a home cell is the reason for
    // the refusal.
    EXPECT_EQ(scope.play(0, 0, 1, 1), MOVE_REJECTED);
    // The refused move left the stone where it was, and its four straight neighbours are all free.
    EXPECT_EQ(game().onSelectCell(GameScope::cellAt(1, 1), 0), 4);

    EXPECT_FALSE(scope.setPosition({"......", "......", "......", "......", "......", ".....x"}, 0))
        << "no enemy stone";
    // An enemy stone is present this time, so the stone on row 5, column 5 is what rules the
    // position out.
    EXPECT_FALSE(scope.setPosition({"......", "......", "..o...", "......", "......", ".....x"}, 0))
        << "a stone already on its goal corner";
}

TEST(Zonesh, PerftMatchesANaiveReference)
{
    GameScope scope(game());
    for (int d = 1; d <= 5; ++d)
        EXPECT_EQ(game().perftTurns(0, d), naivePerft(0, d)) << d;
    std::mt19937 rng(3);
    // Walks of 5 up to 26 moves, each from a fresh start, bring stones out of their zones and into
    // contact, where diagonal steps and captures enter the count.
    for (int trial = 0; trial < 8; ++trial) {
        scope.restart();
        small::randomWalk(game(), rng, 5 + 3 * trial);
        // The walk stops before a move that would end the game, possibly short of its length, so
        // the side to move cannot be worked out from the trial number.
        const STONE side = small::engine().m_side;
        EXPECT_EQ(game().perftTurns(side, 4), naivePerft(side, 4)) << small::positionText();
    }
}
