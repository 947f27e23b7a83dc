// Entropy: the start, moving only pieces that touch a friend, the isolated piece, the win,
// a side without a move passing, set-up checks and the move count against a naive
// reference.
#include <gtest/gtest.h>

#include <random>

#include "engine/zu.h"
#include "smallGames.h"

using small::GameScope;

namespace {

// Checks the Entropy object in g_ZU on its 5 x 5 board, where a cell index is row * 5 + column.
// Rule cases are drawn as pictures and played through the engine, while slides, apart and noSlide
// restate the rules for cellPerft, whose counts must equal the game's own perftTurns. The game
// also keeps a bit set of pieces per side beside the board's cells, so several tests check that
// the two agree after moves and set-ups. A GameScope must be alive whenever the board is read,
// since it makes this game the current one.
Entropy& game() { return g_ZU.m_entropy; }
int at(int r, int c) { return r * 5 + c; }

bool onBoard(int r, int c) { return r >= 0 && r < 5 && c >= 0 && c < 5; }

// Pieces of the side (-1: of either side) around the cell.
int around(std::vector<int> const& cells, int cell, int side)
{
    int n = 0;
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
            const int r = cell / 5 + dr, c = cell % 5 + dc;
            // The centre cell is left out, and onBoard is asked before the vector is indexed. With
            // side -1 anything that is not free (2) counts.
            if ((dr || dc) && onBoard(r, c) && (side < 0 ? cells[r * 5 + c] != 2 : cells[r * 5 + c] == side))
                ++n;
        }
    return n;
}

// Rows and columns are compared apart, since consecutive indices need not touch: cells 4 and 5 lie
// at opposite edges of the board.
bool near(int a, int b) { return a != b && std::abs(a / 5 - b / 5) <= 1 && std::abs(a % 5 - b % 5) <= 1; }

// Entropy written plainly.
std::vector<std::pair<int, int>> slides(std::vector<int> const& cells, int side)
{
    // An isolated piece has no neighbour of either side. The search stops at the first one, and
    // that piece alone restricts the moves below.
    int isolated = -1;
    for (int i = 0; i < 25 && isolated < 0; ++i)
        if (cells[i] == side && around(cells, i, -1) == 0)
            isolated = i;
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < 25; ++i) {
        // A piece without a friend beside it cannot move, which includes the isolated piece
        // itself.
        if (cells[i] != side || around(cells, i, side) == 0)
            continue;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                if (!dr && !dc)
                    continue;
                // The slide runs on over free cells even where a target is not listed. With the
                // isolated piece on 24, the piece on 7 passes 13, which does not touch it, and
                // reaches 19, which does, so only 19 is kept.
                for (int r = i / 5 + dr, c = i % 5 + dc; onBoard(r, c) && cells[r * 5 + c] == 2; r += dr, c += dc)
                    if (isolated < 0 || near(r * 5 + c, isolated))
                        out.emplace_back(i, r * 5 + c);
            }
    }
    return out;
}

bool apart(std::vector<int> const& cells, int side)
{
    // One touching pair is enough to say no.
    for (int i = 0; i < 25; ++i)
        if (cells[i] == side && around(cells, i, side) > 0)
            return false;
    return true;
}

// Over when a side's pieces all stand apart, or when neither side can move.
bool entropyEnds(std::vector<int> const& cells, int side)
{
    // Both sides are tested, because a move can also part or join pieces so that the game ends for
    // the opponent. The last condition covers a position in which passing would go on for ever.
    return apart(cells, side) || apart(cells, side ^ 1) || (slides(cells, 0).empty() && slides(cells, 1).empty());
}

// Lets cellPerft give the turn back to the mover. It is asked only after entropyEnds, so at least
// one side can still move by then.
bool noSlide(std::vector<int> const& cells, int side) { return slides(cells, side).empty(); }

std::uint64_t naivePerft(int side, int depth)
{
    std::vector<int> cells = small::cellValues();
    return small::cellPerft(cells, side, depth, slides, entropyEnds, noSlide);
}

}  // namespace

TEST(Entropy, StartPosition)
{
    GameScope scope(game());
    // The first character is the side to move; the other 25 are the cells, row by row.
    EXPECT_EQ(small::positionText(), "xxxxxxx...x.....o...oooooo");
    // Bits 0 to 4 are the full first row, and bits 5 and 9 the two ends of the second: seven
    // pieces.
    EXPECT_EQ(game().pieces(0), 0x1Fu | (1u << 5) | (1u << 9));
    // The corners have 3 slides each, their neighbours in the row 5 each, the middle piece 7 and
    // the two pieces on the second row 6 each: 6 + 10 + 7 + 12 = 35.
    EXPECT_EQ(small::legal(game(), 0).size(), 35u);
}

TEST(Entropy, CasesOfTheRules)
{
    // Side 0's only touching pair is at columns 0 and 1 of the first row. Moving the second piece
    // one column right parts it and wins; moving it straight down keeps it diagonal to its
    // partner.
    const std::vector<std::string> lastPair = {"xx..x", "..o.o", "x.x.x", "o...o", "x.ooo"};
    // The full third row shuts side 0's group off from its isolated corner piece, so side 0 has no
    // move until side 1 opens the row or steps next to that piece.
    const std::vector<std::string> walled = {"xxx.o", "xxx.o", "ooooo", ".....", "....x"};
    const std::vector<small::MoveCase> cases = {
        {"parting the last pair wins", lastPair, 0, 0, 1, 0, 2, MOVE_WON},
        {"a move that keeps a pair together", lastPair, 0, 0, 1, 1, 1, MOVE_DONE},
        {"a piece apart from its side cannot move", lastPair, 0, 0, 4, 0, 3, MOVE_REJECTED},
        {"a queen's slide stops at a piece", lastPair, 0, 0, 0, 3, 0, MOVE_REJECTED},
        {"the other side cannot reconnect its isolated piece: it passes", walled, 1, 0, 4, 0, 3, MOVE_AGAIN},
        {"bringing a piece next to the isolated one", walled, 1, 2, 3, 3, 3, MOVE_DONE},
        {"while a piece is isolated a move elsewhere is refused",
         {"xxx.o", "xxx.o", "ooo.o", "o....", "....x"},
         0,
         1,
         2,
         1,
         3,
         MOVE_REJECTED},
        {"a move next to it is played", {"xxx.o", "xxx.o", "ooo.o", "o....", "....x"}, 0, 1, 2, 3, 4, MOVE_DONE},
    };
    // The callback runs after refused moves as well, so a rejected move must also leave the piece
    // sets matching the cells.
    small::runCases(game(), cases, [](small::MoveCase const&) {
        std::uint32_t set = 0;
        for (int i = 0; i < 25; ++i)
            if (small::board().m_cells[i].m_stone == 0 || small::board().m_cells[i].m_stone == 1)
                set |= 1u << i;
        EXPECT_EQ(game().pieces(0) | game().pieces(1), set) << "the sets follow the cells";
    });

    GameScope scope(game());
    // Side 0's isolated piece on e1 cannot be reached: side 0 has no move at all.
    ASSERT_TRUE(scope.setPosition(walled, 1));
    EXPECT_TRUE(small::legal(game(), 0).empty());
    EXPECT_FALSE(game().isMove(0));
    EXPECT_EQ(game().onSelectCell(GameScope::cellAt(4, 4), 0), 0) << "a piece apart from its side shows nothing";
    // With a way through the wall every listed move ends next to it.
    ASSERT_TRUE(scope.setPosition({"xxx.o", "xxx.o", "ooo.o", "o....", "....x"}, 0));
    const auto moves = small::legal(game(), 0);
    // An empty list would make the loop below pass without checking anything.
    ASSERT_FALSE(moves.empty());
    for (auto const& m : moves) {
        // Rows and columns 3 and 4 form the corner block around the isolated piece on row 4,
        // column 4.
        const int r = m.second / 5, c = m.second % 5;
        EXPECT_TRUE(r >= 3 && c >= 3) << m.first << "-" << m.second;
    }
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{at(1, 2), at(3, 4)}}));

    EXPECT_FALSE(scope.setPosition({"xxxxx", "x...x", ".....", "o...o", "oooo."}, 0)) << "six pieces";
    EXPECT_FALSE(scope.setPosition({"x.x.x", ".....", "x.x.x", ".....", "xoooo"}, 1)) << "side 0 already apart";
    EXPECT_FALSE(scope.setPosition(walled, 0)) << "the side to move has no move";
}

TEST(Entropy, PerftMatchesANaiveReference)
{
    GameScope scope(game());
    for (int d = 1; d <= 3; ++d)
        EXPECT_EQ(game().perftTurns(0, d), naivePerft(0, d)) << d;
    // A pass counts as one turn.
    ASSERT_TRUE(scope.setPosition({"xxx.o", "xxx.o", "ooooo", ".....", "....x"}, 1));
    // In the reference a move that leaves side 0 stuck hands the turn back to side 1 at depth - 2.
    // At depth 2 such a move therefore adds 1, and at depth 3 it adds the number of side 1's next
    // moves.
    EXPECT_EQ(game().perftTurns(1, 2), naivePerft(1, 2));
    EXPECT_EQ(game().perftTurns(1, 3), naivePerft(1, 3));
    std::mt19937 rng(17);
    for (int trial = 0; trial < 6; ++trial) {
        // Each walk, of 4 up to 29 moves, begins at the start position and not where the previous
        // one stopped.
        scope.restart();
        small::randomWalk(game(), rng, 4 + 5 * trial);
        if (game().m_gameOver)
            continue;
        const STONE side = small::engine().m_side;
        EXPECT_EQ(game().perftTurns(side, 3), naivePerft(side, 3)) << small::positionText();
    }
}

TEST(Entropy, PerftReadsAPositionString)
{
    GameScope scope(game());
    // Starts as the wrong side on purpose of the check below: the string begins with o, so
    // preparePerft has to change it to 1.
    STONE side = 0;
    std::string why;
    // After a1-a3 (side 0) the position with side 1 to move.
    const char* position = "o.xxxxx...xx....o...oooooo";
    ASSERT_TRUE(zu::preparePerft(game(), position, side, why)) << why;
    EXPECT_EQ(side, 1);
    // Bit 10 set and bit 0 clear show that the game's own sets were rebuilt from the string, not
    // just the board's cells.
    EXPECT_TRUE(game().pieces(0) & (1u << at(2, 0)));
    EXPECT_FALSE(game().pieces(0) & (1u << at(0, 0)));
    EXPECT_EQ(game().perftTurns(side, 3), naivePerft(1, 3)) << "the game's sets follow the position";
    EXPECT_FALSE(zu::preparePerft(game(), "xxxxxx....x.....o...oooooo", side, why)) << "six pieces";
    EXPECT_EQ(why, "Each side has 7 pieces: Black has 6");
}
