// Troll: closed cells, turning stones, connections of any length, and the computer playing
// itself.
#include <gtest/gtest.h>

#include "engine/games/troll/troll.h"
#include "engine/zu.h"
#include "playTest.h"

using playtest::board;
using playtest::engine;
using playtest::GameScope;

namespace {

Troll& game() { return g_ZU.m_troll; }

// Cell index on the 8 x 8 board: rc(3, 7) is 3 * 8 + 7 = 31. The same number is the cell's bit in
// the masks of stones and openCells.
int rc(int row, int col) { return row * 8 + col; }

// Places side 0 on the cells of x and side 1 on those of o, then returns the verdict of
// isSetupModeDone. A cell in both lists ends up as side 1's. The side to move is 0 unless given.
bool setUp(std::vector<int> const& x, std::vector<int> const& o, STONE side = 0)
{
    BaseBoard& b = board();
    for (int i = 0; i < b.m_count; ++i) {
        b.m_cells[i].m_stone = STONE_FREE;
        b.m_cells[i].m_type = 0;
    }
    for (int c : x)
        b.m_cells[c].m_stone = 0;
    for (int c : o)
        b.m_cells[c].m_stone = 1;
    b.m_setupState = 2;
    engine().m_side = side;
    return game().isSetupModeDone();
}

// The cells of row r with both end columns included: row(3, 0, 2) gives 24, 25 and 26. It is empty
// when from is greater than to.
std::vector<int> row(int r, int from, int to)
{
    std::vector<int> out;
    for (int c = from; c <= to; ++c)
        out.push_back(rc(r, c));
    return out;
}

// Strings the parts together in the order given, without sorting or dropping repeats.
std::vector<int> join(std::vector<std::vector<int>> const& parts)
{
    std::vector<int> out;
    for (auto const& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace

TEST(Troll, TheStartAndTheCountOfDrops)
{
    GameScope scope(game());
    EXPECT_EQ(game().stones(0) | game().stones(1), 0u);
    // Rows 0 and 7 are dotted as closed to side 0, who moves first.
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(board().cell(i)->m_available, (i < 8 || i >= 56) ? CELL_NOT_AVAILABLE : CELL_AVAILABLE) << i;
    // 48 cells open to side 0; side 1 then has 48 less the one taken when it was also its own.
    EXPECT_EQ(game().perftTurns(0, 1), 48u);
    // Of side 0's 48 cells, 12 lie in columns 0 and 7, closed to side 1, and leave it all 48
    // replies. The other 36 are open to both sides and leave it 47. That makes 576 + 1692 = 2268.
    EXPECT_EQ(game().perftTurns(0, 2), 12u * 48 + 36u * 47);
}

// Each case classifies its drop first, which must leave the position alone, then plays it and
// expects the same code. Single positions for the move's class and for refused set-ups follow the
// table.
TEST(Troll, RuleCases)
{
    GameScope scope(game());
    // A snake of 21 stones: along row 1, down at column 6, back along row 3, down at column 1 and
    // along row 5 to column 6. A drop on rc(5, 7) takes it to the far edge.
    const std::vector<int> winding = join({row(1, 0, 6), {rc(2, 6)}, row(3, 1, 6), {rc(4, 1)}, row(5, 1, 6)});
    struct Case {
        char const* what;
        std::vector<int> x, o;
        STONE side;
        int cell;
        MoveCode code;
        std::vector<int> mine;  // the mover's cells afterwards
    } const cases[] = {
        {"a corner is closed to side 0", {}, {}, 0, rc(0, 0), MOVE_REJECTED, {}},
        {"a corner is closed to side 1", {}, {}, 1, rc(7, 7), MOVE_REJECTED, {}},
        {"side 0 never drops on the first row", {}, {}, 0, rc(0, 3), MOVE_REJECTED, {}},
        {"side 0 never drops on the last row", {}, {}, 0, rc(7, 3), MOVE_REJECTED, {}},
        {"side 1 never drops on the first column", {}, {}, 1, rc(3, 0), MOVE_REJECTED, {}},
        {"side 1 never drops on the last column", {}, {}, 1, rc(3, 7), MOVE_REJECTED, {}},
        {"side 1 drops on its edge row", {}, {}, 1, rc(0, 3), MOVE_DONE, {rc(0, 3)}},
        {"no drop on a stone", {rc(3, 3)}, {}, 1, rc(3, 3), MOVE_REJECTED, {}},
        {"a drop that closes in nothing is fine", {rc(3, 3)}, {rc(4, 4)}, 0, rc(2, 5), MOVE_DONE, {rc(2, 5), rc(3, 3)}},
        {"a drop turns the stones closed in on every line",
         {rc(1, 3), rc(3, 5), rc(5, 3)},
         {rc(2, 3), rc(3, 4), rc(4, 3)},
         0,
         rc(3, 3),
         MOVE_DONE,
         {rc(2, 3), rc(3, 4), rc(4, 3), rc(3, 3)}},
        {"diagonal contact does not join", join({row(3, 0, 3), row(4, 4, 6)}), {rc(1, 1)}, 0, rc(4, 7), MOVE_DONE, {}},
        {"a straight group from edge to edge wins", row(3, 0, 6), {rc(1, 1)}, 0, rc(3, 7), MOVE_WON, {}},
        {"a long winding group wins", winding, {rc(2, 2), rc(4, 3)}, 0, rc(5, 7), MOVE_WON, {}},
        {"stones turned by the drop join too", row(3, 0, 2), row(3, 3, 6), 0, rc(3, 7), MOVE_WON, row(3, 0, 7)},
        {"side 1 joins top and bottom",
         {rc(1, 1)},
         {rc(0, 4), rc(1, 4), rc(2, 4), rc(3, 4), rc(4, 4), rc(5, 4), rc(6, 4)},
         1,
         rc(7, 4),
         MOVE_WON,
         {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(setUp(c.x, c.o, c.side)) << board().prompt();
        const std::string before = scope.position();
        // A drop has no origin, which onMove gets as a null cell and play as -1.
        EXPECT_EQ(game().onMove(MOVE_CLASSIFY, board().cell(c.cell), nullptr), c.code);
        EXPECT_EQ(scope.position(), before);
        EXPECT_EQ(scope.play(-1, c.cell), c.code);
        // Only the cells listed are checked. Where turned stones join, the drop on rc(3, 7) closes
        // in side 1's four stones in columns 3 to 6, and the whole of row 3 must then be side 0's.
        for (int i : c.mine)
            EXPECT_EQ(board().cell(i)->m_stone, c.side) << i;
        if (c.code != MOVE_REJECTED) {
            EXPECT_EQ(game().key(), game().getHashKey());
        }
    }
    // A move that leaves the enemy a group over six rows is the worst kind.
    ASSERT_TRUE(setUp({rc(3, 0)}, {rc(0, 3), rc(1, 3), rc(2, 3), rc(3, 3), rc(4, 3), rc(5, 3), rc(6, 3)}, 0));
    // Cleared first, so that the class read below comes from this call. The drop on rc(3, 1) turns
    // nothing and leaves side 1 just rc(7, 3) short of joining top and bottom.
    game().m_moveClass = 0;
    EXPECT_EQ(game().onMove(MOVE_CLASSIFY, board().cell(rc(3, 1)), nullptr), MOVE_DONE);
    EXPECT_EQ(game().m_moveClass, 3);
    EXPECT_DOUBLE_EQ(game().m_moveValue, -29999999.0);
    // Refused set-ups.
    EXPECT_FALSE(setUp({rc(0, 3)}, {})) << "side 0 on its closed row";
    EXPECT_FALSE(setUp({}, {rc(3, 0)})) << "side 1 on its closed column";
    EXPECT_FALSE(setUp(row(3, 0, 7), {})) << "already joined";
}

TEST(Troll, ASideWithoutAnOpenCellPasses)
{
    GameScope scope(game());
    // Columns 1 to 6 full (no long group on either side): side 1 has no cell left, side 0
    // has the twelve cells of its edge columns.
    std::vector<int> x, o;
    // Rows 0 and 7 go to side 1, as they are closed to side 0. Between them the sides alternate
    // like a chessboard: rc(1, 1) is side 1's and rc(1, 2) side 0's. Stones of one side then touch
    // only diagonally there, which does not join them.
    for (int r = 0; r < 8; ++r)
        for (int c = 1; c < 7; ++c)
            ((r > 0 && r < 7 && (r + c) % 2) ? x : o).push_back(rc(r, c));
    ASSERT_TRUE(setUp(x, o, 0)) << board().prompt();
    EXPECT_EQ(game().openCells(1), 0u);
    // Columns 0 and 7 have six cells each in rows 1 to 6. The forced pass counts as a turn with
    // one choice, so the count at depth 2 stays at 12 instead of falling to 0.
    EXPECT_EQ(game().perftTurns(0, 1), 12u);
    EXPECT_EQ(game().perftTurns(0, 2), 12u) << "each drop, then side 1's forced pass";
    // The pass is not played as a move of its own: the drop itself answers MOVE_AGAIN and the turn
    // stays with side 0.
    EXPECT_EQ(scope.play(-1, rc(3, 0)), MOVE_AGAIN);
    EXPECT_EQ(engine().m_side, 0) << "side 0 moves again";
    zu::OwnMoveList moves;
    game().legalMoves(1, moves);
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves[0].to, -1) << "side 1's only move is a pass";
}

// The parameter is the computer's level, as passed on to selfPlay.
class TrollSelfPlay : public ::testing::TestWithParam<int> {};

TEST_P(TrollSelfPlay, PlaysToAnEndRestoringEverythingAfterEverySearch)
{
    GameScope scope(game());
    // Both stone masks and the key, as plain numbers the shared selfPlay can compare.
    auto record = [] { return std::vector<std::uint64_t>{game().stones(0), game().stones(1), game().key()}; };
    auto legal = [](STONE side, int from, int to) { return from < 0 && (game().openCells(side) >> to & 1); };
    // Rebuilds the two masks from the stones on the board and compares them with the game's own,
    // so the two records of one position cannot drift apart unnoticed. Free cells belong to
    // neither mask. The 1ULL is needed because a plain int cannot be shifted as far as bit 63.
    auto consistent = [] {
        std::uint64_t s[2] = {0, 0};
        for (int i = 0; i < 64; ++i)
            if (board().cell(i)->m_stone < 2)
                s[board().cell(i)->m_stone] |= 1ULL << i;
        return s[0] == game().stones(0) && s[1] == game().stones(1) && game().key() == game().getHashKey();
    };
    const playtest::SelfPlay r = playtest::selfPlay(game(), GetParam(), 130, record, legal, consistent);
    // A game still open when selfPlay returns counts as a failure.
    EXPECT_TRUE(r.end == MOVE_WON || r.end == MOVE_DRAWN) << r.moves << " moves, " << r.end;
}

INSTANTIATE_TEST_SUITE_P(Levels, TrollSelfPlay, ::testing::Values(1, 2));
