// Building the cell graph: square and hexagonal boards, the limits of the board kinds,
// block configurations and the bit masks of small boards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "engine/baseBoard.h"
#include "engine/cellTree.h"
#include "engine/my64.h"
#include "support/testGame.h"

namespace {

// Rows of a hexagon-shaped board: cells sharing a grid row, in index order.
std::vector<int> rowLengths(BaseBoard const& b)
{
    // Needs a board with at least one cell, since the first row is taken from cell 0. A row is
    // stored when the next one begins, so the last row has to be added after the loop.
    std::vector<int> lengths;
    int row = b.m_cells[0].m_gridRow;
    int n = 0;
    for (int i = 0; i < b.m_count; ++i) {
        if (b.m_cells[i].m_gridRow != row) {
            EXPECT_EQ(b.m_cells[i].m_gridRow, row + 1) << "cells are numbered row by row";
            lengths.push_back(n);
            row = b.m_cells[i].m_gridRow;
            n = 0;
        }
        ++n;
    }
    lengths.push_back(n);
    return lengths;
}

// Every link has its opposite link back, and no cell links to itself.
void expectSymmetricLinks(BaseBoard const& b, int directions)
{
    for (int i = 0; i < b.m_count; ++i) {
        CELL const& c = b.m_cells[i];
        for (int d = 0; d < directions; ++d) {
            // A missing neighbour at the edge is a null link and has nothing to point back.
            if (!c.m_next[d])
                continue;
            // On hexagonal boards the six directions run in a circle, so the opposite is three
            // further on: 4 leads back to (4 + 3) % 6 = 1. The other boards number their
            // directions differently and need the RELATED table.
            const int back = directions == 6 ? (d + 3) % 6 : RELATED[d];
            EXPECT_EQ(c.m_next[d]->m_next[back], &c) << "cell " << i << " direction " << d;
        }
    }
    EXPECT_TRUE(b.checkMe());
}

}  // namespace

TEST(Board, EightByEightLinksAndKnightLinks)
{
    TestGameScope scope(TestGame::square(8, 8));
    // Making the game current already builds its board once (it starts its stored game).
    const int setups = scope.game().boardSetups;
    ASSERT_TRUE(scope.init());
    BaseBoard& b = scope.board();
    ASSERT_EQ(b.m_count, 64);
    EXPECT_EQ(scope.game().m_cellCount, 64);
    EXPECT_EQ(scope.game().boardSetups, setups + 1);
    EXPECT_EQ(b.m_cellAt[7][7], 63);
    CELL const& c0 = b.m_cells[0];
    EXPECT_EQ(c0.m_row, 0);
    EXPECT_EQ(c0.m_col, 0);
    // Cell 0 is the corner of row 0 and column 0, so five of its eight directions leave the board.
    // The remaining three lead to 8 in the next row, 1 beside it and 9 on the diagonal.
    for (int d : {0, 2, 4, 6, 7})
        EXPECT_EQ(c0.m_next[d], nullptr) << d;
    EXPECT_EQ(c0.m_next[1], &b.m_cells[8]);
    EXPECT_EQ(c0.m_next[3], &b.m_cells[1]);
    EXPECT_EQ(c0.m_next[5], &b.m_cells[9]);
    // Knight targets are packed from the front and end with a null. From the corner only (2, 1),
    // cell 17, and (1, 2), cell 10, are on the board.
    EXPECT_EQ(c0.m_horse[0], &b.m_cells[17]);
    EXPECT_EQ(c0.m_horse[1], &b.m_cells[10]);
    EXPECT_EQ(c0.m_horse[2], nullptr);

    // Against a naive walk of the offsets.
    for (int i = 0; i < 64; ++i) {
        CELL const& c = b.m_cells[i];
        const int r = i / 8, col = i % 8;
        for (int d = 0; d < 8; ++d) {
            const int rr = r + DR[d], cc = col + DC[d];
            const bool on = rr >= 0 && rr < 8 && cc >= 0 && cc < 8;
            EXPECT_EQ(c.m_next[d], on ? &b.m_cells[rr * 8 + cc] : nullptr);
        }
        // Sets are compared because the order of the knight links does not matter here; only the
        // targets do.
        std::set<int> knights;
        for (int k = 0; c.m_horse[k]; ++k)
            knights.insert(c.m_horse[k]->m_index);
        std::set<int> expected;
        // A product of 2 in absolute value picks exactly the offsets of one step by two steps, in
        // either order and with any signs.
        for (int dr = -2; dr <= 2; ++dr)
            for (int dc = -2; dc <= 2; ++dc)
                if (std::abs(dr * dc) == 2 && r + dr >= 0 && r + dr < 8 && col + dc >= 0 && col + dc < 8)
                    expected.insert((r + dr) * 8 + col + dc);
        EXPECT_EQ(knights, expected) << i;
        // A cell can have eight knight targets, so the list needs a ninth entry for the null that
        // ends the loop above.
        EXPECT_EQ(c.m_horse[8], nullptr);
    }
    expectSymmetricLinks(b, 8);
}

TEST(Board, RebuildingTheSameGameOnlyEmptiesTheCells)
{
    TestGameScope scope(TestGame::square(8, 8));
    const int setups = scope.game().boardSetups;
    ASSERT_TRUE(scope.init());
    BaseBoard& b = scope.board();
    // Stone and type are what a quick rebuild resets. The tag is a witness: it survives only if
    // the cell was not built afresh.
    b.m_cells[10].m_stone = 0;
    b.m_cells[10].m_type = 5;
    b.m_cells[10].m_tag = 7;
    CELL* link = b.m_cells[10].m_next[3];
    ASSERT_TRUE(scope.init());
    EXPECT_EQ(b.m_cells[10].m_stone, STONE_FREE);
    EXPECT_EQ(b.m_cells[10].m_type, 0);
    EXPECT_EQ(b.m_cells[10].m_tag, 7);  // a full rebuild would have cleared it
    EXPECT_EQ(b.m_cells[10].m_next[3], link);
    // Two calls of init give two more set-up calls, so the game is asked to set up its board on
    // the quick path as well.
    EXPECT_EQ(scope.game().boardSetups, setups + 2);
}

TEST(Board, OrthogonalAndDiagonalNeighbourTables)
{
    auto game = TestGame::square(5, 5);
    // Set before the scope takes the game over, because the neighbour table is chosen when the
    // board is built.
    game->m_dimensionType = 1;
    TestGameScope scope(std::move(game));
    ASSERT_TRUE(scope.init());
    BaseBoard& b = scope.board();
    EXPECT_EQ(b.m_links, 4);
    // Cell 12 is (2, 2) of a five by five board. With type 1 the first four links lead up to 7,
    // left to 11, down to 17 and right to 13, and the fifth stays null.
    CELL const& centre = b.m_cells[12];
    EXPECT_EQ(centre.m_next[0], &b.m_cells[7]);
    EXPECT_EQ(centre.m_next[1], &b.m_cells[11]);
    EXPECT_EQ(centre.m_next[2], &b.m_cells[17]);
    EXPECT_EQ(centre.m_next[3], &b.m_cells[13]);
    EXPECT_EQ(centre.m_next[4], nullptr);

    // Rows and columns stay the same, yet the change of neighbour table must cause new links and
    // not just emptied cells. The reference to cell 12 remains usable, and its links now lead to
    // the diagonals, such as 6 at (1, 1) and 18 at (3, 3).
    scope.game().m_dimensionType = 2;
    ASSERT_TRUE(scope.init());
    EXPECT_EQ(centre.m_next[0], &b.m_cells[6]);
    EXPECT_EQ(centre.m_next[2], &b.m_cells[18]);
}

TEST(Board, HexagonOfFiveToNineCells)
{
    TestGameScope scope(TestGame::hexagon(5, 9));
    ASSERT_TRUE(scope.init());
    BaseBoard& b = scope.board();
    // Rows grow from 5 to 9 cells and shrink again: twice 5 + 6 + 7 + 8, which is 52, plus the 9
    // of the middle row.
    ASSERT_EQ(b.m_count, 61);
    EXPECT_EQ(rowLengths(b), (std::vector<int>{5, 6, 7, 8, 9, 8, 7, 6, 5}));
    CELL const& centre = b.m_cells[30];
    for (int d = 0; d < 6; ++d)
        EXPECT_NE(centre.m_next[d], nullptr) << d;
    // Row starts 0, 5, 11, 18, 26: the middle row runs from 26 to 34.
    EXPECT_EQ(b.m_cells[26].m_next[4], nullptr);
    // Direction 1 leads right and 4 left. Row 1 starts at cell 5 and begins half a cell further
    // left, so below cell 0 lie 6 to the right, direction 2, and 5 to the left, direction 3.
    EXPECT_EQ(b.m_cells[26].m_next[1], &b.m_cells[27]);
    EXPECT_EQ(b.m_cells[0].m_next[2], &b.m_cells[6]);
    EXPECT_EQ(b.m_cells[0].m_next[3], &b.m_cells[5]);
    expectSymmetricLinks(b, 6);
    // A hexagon-shaped board keeps no notation rows and no corners.
    EXPECT_EQ(b.m_cells[40].m_row, 0);
    EXPECT_EQ(scope.game().m_corners[0], nullptr);
    MyCorner corners[6];
    // For a board without stored corners the function returns 0 and the first record names no
    // corner.
    EXPECT_EQ(zu::setCorners(corners, scope.game()), 0);
    EXPECT_EQ(corners[0].m_corner, nullptr);
}

TEST(Board, HexagonOfSixToElevenCellsWithItsCornerRecords)
{
    TestGameScope scope(TestGame::hexagon(6, 11));
    ASSERT_TRUE(scope.init());
    BaseBoard& b = scope.board();
    ASSERT_EQ(b.m_count, 91);
    EXPECT_EQ(rowLengths(b), (std::vector<int>{6, 7, 8, 9, 10, 11, 10, 9, 8, 7, 6}));
    expectSymmetricLinks(b, 6);
    // The corners go round the board from the top left: the ends of the first row, 0 and 5, the
    // right end of the middle row, 50, the ends of the last row, 90 and 85, and the left end of
    // the middle row, 40.
    const int corners[6] = {0, 5, 50, 90, 85, 40};
    for (int k = 0; k < 6; ++k) {
        ASSERT_NE(scope.game().m_corners[k], nullptr);
        EXPECT_EQ(scope.game().m_corners[k]->m_index, corners[k]);
        int links = 0;
        for (int d = 0; d < 6; ++d)
            links += b.m_cells[corners[k]].m_next[d] != nullptr;
        EXPECT_EQ(links, 3) << "a corner of a hexagon has three neighbours";
    }
    MyCorner records[6];
    // A side of six cells takes five steps from corner to corner, and that is the value returned.
    ASSERT_EQ(zu::setCorners(records, scope.game()), 5);
    EXPECT_EQ(records[0].m_corner, scope.game().m_corners[0]);
    // From corner 0 this list follows the left edge through the row starts 6, 13, 21, 30 and 40,
    // so its fifth entry is the corner of the middle row.
    EXPECT_EQ(records[0].m_edge2[4], 40);
    // Each edge list walks the board's edge cell by cell and ends at the next corner.
    for (int k = 0; k < 6; ++k) {
        for (int const* edge : {records[k].m_edge1, records[k].m_edge2}) {
            // Each entry must be a neighbour of the one before it, starting from the corner
            // itself, which is not part of the list.
            CELL const* previous = records[k].m_corner;
            for (int i = 0; i < 5; ++i) {
                CELL const& c = b.m_cells[edge[i]];
                bool adjacent = false;
                for (int d = 0; d < 6; ++d)
                    adjacent |= c.m_next[d] == previous;
                EXPECT_TRUE(adjacent) << "corner " << k << " step " << i;
                previous = &c;
            }
            // The entry after the fifth step is 0. That is also the index of a real corner, so the
            // value alone does not tell where a list ends.
            EXPECT_EQ(edge[5], 0);
        }
    }
}

TEST(Board, TheHexagonOfFiveToElevenGetsItsTrueCorners)
{
    TestGameScope scope(TestGame::hexagon(5, 11));
    ASSERT_TRUE(scope.init());
    ASSERT_EQ(scope.board().m_count, 101);
    // The sides differ in length here: rows grow from 5 to 11 cells, so the slanted sides have
    // seven cells and the top has five. The middle row starts at 5 + 6 + 7 + 8 + 9 + 10 = 45 and
    // ends at 55.
    const int corners[6] = {0, 4, 55, 100, 96, 45};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(scope.game().m_corners[k]->m_index, corners[k]);
}

TEST(Board, RowBasedHexagonalBoards)
{
    for (int shift : {0, 1}) {
        TestGameScope scope(TestGame::hexRows(4, 5, shift));
        ASSERT_TRUE(scope.init());
        BaseBoard& b = scope.board();
        ASSERT_EQ(b.m_count, 20);
        // These boards do keep rows and columns: 13 is 2 * 5 + 3.
        EXPECT_EQ(b.m_cells[13].m_row, 2);
        EXPECT_EQ(b.m_cells[13].m_col, 3);
        expectSymmetricLinks(b, 6);
        // Without the shift every row lies half a cell right of the one above (a rhombus);
        // with it the odd rows lie half a cell to the left (a rectangle of hexagons).
        EXPECT_EQ(b.m_cells[0].m_next[shift ? 3 : 2], &b.m_cells[5]);
        // The grid column counts in half cells. Cell 10 starts row 2, which lies two halves to the
        // right on the rhombus and back at the left edge on the shifted board.
        EXPECT_EQ(b.m_cells[10].m_gridCol, shift ? 0 : 2);
        // Corners of a board with rows and columns: 0, cols - 1, count - cols, count - 1.
        EXPECT_EQ(scope.game().m_corners[2]->m_index, 15);
    }
}

TEST(Board, GeometryOutsideTheBoardKindsIsRefused)
{
    struct Case {
        int dimension, rows, cols, shortRow, longRow;
    };
    // Besides boards that are too large, the table holds an unknown dimension, empty and negative
    // sizes, a hexagon without a short row and one whose long row is the shorter. The last entry
    // would have far more cells than a 32-bit number can count, so the check must not overflow.
    const Case bad[] = {
        {8, 31, 8, 0, 0},                                                           // more than 30 rows
        {8, 20, 30, 0, 0},                                                          // 600 cells
        {8, 0, 8, 0, 0},   {4, -1, 5, 0, 0}, {5, 8, 8, 0, 0},   {6, 0, 0, 16, 31},  // 721 cells
        {6, 0, 0, 0, 9},   {6, 0, 0, 9, 5},  {6, 30, 30, 0, 0}, {6, 0, 0, 1, 2000000000},
    };
    // Starts from a valid board, so that a refused geometry can be seen to leave its 36 cells and
    // 6 rows alone.
    TestGameScope scope(TestGame::square(6, 6));
    ASSERT_TRUE(scope.init());
    BaseBoard& b = scope.board();
    for (Case const& c : bad) {
        TestGame& g = scope.game();
        // All five fields are written in each round, so nothing from the previous case can decide
        // the result.
        g.m_dimension = c.dimension;
        g.m_rows = c.rows;
        g.m_cols = c.cols;
        g.m_hexShortRow = c.shortRow;
        g.m_hexLongRow = c.longRow;
        std::string why;
        // The geometry is first checked by itself, where it must give a reason, and then through
        // initBoard, which must refuse before it changes anything.
        EXPECT_FALSE(BoardGeometry::of(g).isValid(&why));
        EXPECT_FALSE(why.empty());
        EXPECT_FALSE(b.initBoard()) << c.dimension << " " << c.rows << "x" << c.cols;
        EXPECT_EQ(b.m_count, 36) << "the board stays as it was";
        EXPECT_EQ(b.m_rows, 6);
    }
    // The largest boards of each kind are built.
    TestGame& g = scope.game();
    // The last refused case left its row lengths in the game; they are cleared before boards of
    // plain rows and columns are tried.
    g.m_hexShortRow = g.m_hexLongRow = 0;
    // 24 by 24 gives 576 cells and 19 by 30 gives 570. Both pass, while 20 by 30 with 600 was
    // refused above, although its 30 columns are allowed here.
    for (auto [rows, cols] : {std::pair{24, 24}, std::pair{19, 30}, std::pair{30, 19}}) {
        g.m_dimension = 8;
        g.m_rows = rows;
        g.m_cols = cols;
        EXPECT_TRUE(b.initBoard());
        EXPECT_EQ(b.m_count, rows * cols);
    }
    g.m_dimension = 6;
    g.m_rows = g.m_cols = 0;
    // Rows of 14 to 26 cells sum to 260; twice that plus the middle row of 27 makes 547.
    g.m_hexShortRow = 14;
    g.m_hexLongRow = 27;  // 547 cells
    EXPECT_TRUE(b.initBoard());
    EXPECT_EQ(b.m_count, 547);
    expectSymmetricLinks(b, 6);
}

TEST(Board, BlockConfigurations)
{
    TestGameScope scope(TestGame::square(10, 10));
    ASSERT_TRUE(scope.init());
    BaseBoard& b = scope.board();
    EXPECT_TRUE(b.setBlockConfiguration("a"));
    std::set<int> closed;
    for (int i = 0; i < b.m_count; ++i)
        if (b.m_cells[i].m_stone == STONE_CLOSED)
            closed.insert(i);
    // One letter closes four cells, since the pattern is mirrored both ways: (1, 0), (1, 9), (8,
    // 0) and (8, 9).
    EXPECT_EQ(closed, (std::set<int>{10, 19, 80, 89}));
    EXPECT_FALSE(b.setBlockConfiguration("a0"));
    EXPECT_TRUE(b.setBlockConfiguration(""));
    // The closed cells are ordinary stone values, so building the board again frees them before
    // the next configuration.
    ASSERT_TRUE(scope.init());
    EXPECT_TRUE(b.setBlockConfiguration("x"));
    // Cells 55 and 44 are (5, 5) and (4, 4), which mirror each other through the middle of the
    // board.
    EXPECT_EQ(b.m_cells[55].m_stone, STONE_CLOSED);
    EXPECT_EQ(b.m_cells[44].m_stone, STONE_CLOSED);
}

TEST(Board, HexagonalBlockConfigurationsCloseCellsAroundTheCentre)
{
    TestGameScope scope(TestGame::hexagon(5, 9));
    ASSERT_TRUE(scope.init());
    BaseBoard& b = scope.board();
    // The result is false on this board although cells do get closed, so the stones are what to
    // check. The configuration closes the two opposite neighbours of the centre, in directions 0
    // and 3, and leaves the centre free.
    EXPECT_FALSE(b.setBlockConfiguration("a1"));
    CELL const& centre = b.m_cells[30];
    EXPECT_EQ(centre.m_stone, STONE_FREE);
    EXPECT_EQ(centre.m_next[0]->m_stone, STONE_CLOSED);
    EXPECT_EQ(centre.m_next[3]->m_stone, STONE_CLOSED);
    EXPECT_EQ(centre.m_next[1]->m_stone, STONE_FREE);
    b.setBlockConfiguration("0");
    EXPECT_EQ(centre.m_stone, STONE_CLOSED);
    // A distance beyond the edge marks nothing.
    ASSERT_TRUE(scope.init());
    // The centre has four cells on either side in its row, so four steps still reach the edge. The
    // board was emptied just before, and exactly two cells end up closed.
    b.setBlockConfiguration("b4");
    int closed = 0;
    for (int i = 0; i < b.m_count; ++i)
        closed += b.m_cells[i].m_stone == STONE_CLOSED;
    EXPECT_EQ(closed, 2);
}

TEST(Board, QueenLinesStopAtTheFirstOccupiedCell)
{
    TestGameScope scope(TestGame::square(8, 8));
    ASSERT_TRUE(scope.init());
    BaseBoard& b = scope.board();
    // The stone on cell 5 may itself be reached, but cell 6 behind it may not. Cell 63 lies on the
    // open diagonal from 0, and 17 is a knight's jump away and on no line.
    b.m_cells[5].m_stone = 1;
    EXPECT_TRUE(b.checkForQueenMove(&b.m_cells[0], &b.m_cells[5]));
    EXPECT_FALSE(b.checkForQueenMove(&b.m_cells[0], &b.m_cells[6]));
    EXPECT_TRUE(b.checkForQueenMove(&b.m_cells[0], &b.m_cells[63]));
    EXPECT_FALSE(b.checkForQueenMove(&b.m_cells[0], &b.m_cells[17]));
}

TEST(Board, PublishesItsSingleBitMasks)
{
    BaseBoard& b = *XBase::me()->m_pBoard;
    // Arrays decay to pointers here, so this compares addresses: the shared names must refer to
    // the board's own tables, not to copies with equal contents.
    EXPECT_EQ(zu::MY_BITSET, b.m_bit);
    EXPECT_EQ(zu::MY_NOT_BITSET, b.m_notBit);
    EXPECT_EQ(zu::MY_BITSET[63], std::uint64_t(1) << 63);
}

TEST(Board, PlayerNames)
{
    BaseBoard& b = *XBase::me()->m_pBoard;
    // The players belong to the board shared by all tests, so their kinds are kept and put back at
    // the end, and the name is cleared again.
    const int kinds[2] = {b.m_players[0].m_isComputer, b.m_players[1].m_isComputer};
    b.m_players[0].m_isComputer = 0;
    b.m_players[1].m_isComputer = 1;
    // Without a name of its own a player is named by its kind; a name that is set takes
    // precedence.
    EXPECT_STREQ(b.getPlayerName(1), "Computer");
    EXPECT_STREQ(b.getPlayerName(0), "Man");
    b.m_players[0].m_name = "Ada";
    EXPECT_STREQ(b.getPlayerName(0), "Ada");
    b.m_players[0].m_name.clear();
    b.m_players[0].m_isComputer = kinds[0];
    b.m_players[1].m_isComputer = kinds[1];
}

TEST(Board, BitMasksOfTheEightByEightBoard)
{
    TestGameScope scope(TestGame::square(8, 8));
    ASSERT_TRUE(scope.init());
    BaseBoard& b = scope.board();
    // The one is widened to 64 bits before the shift, because shifting a plain int by 32 or more
    // is undefined.
    auto bit = [](int r, int c) { return std::uint64_t(1) << (8 * r + c); };
    // Cell (3, 3), index 27, is at least three cells from every edge, so none of its masks is cut
    // short.
    CELL const& c = b.m_cells[8 * 3 + 3];
    EXPECT_EQ(c.m_ownBit, bit(3, 3));
    EXPECT_EQ(__builtin_popcountll(c.m_nearBits), 8);
    EXPECT_EQ(__builtin_popcountll(c.m_horseBits), 8);
    // The area is the five by five square around the cell without the cell itself, 25 - 1.
    EXPECT_EQ(__builtin_popcountll(b.m_area[27]), 24);
    EXPECT_EQ(c.m_stepDownBits, bit(4, 3));
    // Down means towards higher rows. The two-step mask holds the first step as well as the
    // second.
    EXPECT_EQ(c.m_stepDown2Bits, bit(4, 3) | bit(5, 3));
    EXPECT_EQ(c.m_diagDownBits, bit(4, 4) | bit(4, 2));
    EXPECT_EQ(c.m_sideDownBits, bit(4, 3) | bit(3, 2) | bit(3, 4));
    EXPECT_EQ(b.m_up[27], bit(2, 3) | bit(2, 2) | bit(2, 4));
    // Each row fills one byte, so row 3 starts at bit 24 and a column is the same bit in each of
    // the eight bytes.
    EXPECT_EQ(b.m_rowMask[3], std::uint64_t(0xFF) << 24);
    EXPECT_EQ(b.m_colMask[0], 0x0101010101010101ULL);
    EXPECT_EQ(b.m_allCells, ~0ULL);
    // Rays and lines against a naive walk.
    for (int i = 0; i < 64; ++i) {
        for (int d = 0; d < 8; ++d) {
            // The walk starts one step away, so a ray leaves out its own cell and runs on to the
            // edge.
            std::uint64_t ray = 0;
            for (int r = i / 8 + DR[d], col = i % 8 + DC[d]; r >= 0 && r < 8 && col >= 0 && col < 8;
                 r += DR[d], col += DC[d])
                ray |= bit(r, col);
            EXPECT_EQ(b.m_cells[i].m_rayBits[d], ray);
        }
        // A line joins two opposite rays; 4 and 5 are the two halves of one diagonal.
        EXPECT_EQ(b.m_cells[i].m_lineBits[2], b.m_cells[i].m_rayBits[4] | b.m_cells[i].m_rayBits[5]);
    }
}

TEST(Board, BitMasksOfSmallBoards)
{
    TestGameScope scope(TestGame::square(5, 7));
    ASSERT_TRUE(scope.init());
    BaseBoard& b = scope.board();
    // Cell (2, 3) is cell 17 and bit 8 * 2 + 3.
    EXPECT_EQ(b.m_cellToBit[17], 19);
    // Bits keep eight places for a row whatever the board's width, so bit and cell numbers part
    // from row 1 on, and both tables are needed to convert.
    EXPECT_EQ(b.m_bitToCell[19], 17);
    // Bit 7 would be column 7 of row 0, which a board of seven columns does not have.
    EXPECT_EQ(b.m_bitToCell[7], -1);
    EXPECT_EQ(b.m_cells[17].m_ownBit, std::uint64_t(1) << 19);
    EXPECT_EQ(__builtin_popcountll(b.m_allCells), 35);
    // The corner's three neighbours are bit 1 beside it and bits 8 and 9 in the next row, where
    // the cell indexes would be 7 and 8.
    EXPECT_EQ(b.m_cells[0].m_nearBits, (1ULL << 1) | (1ULL << 8) | (1ULL << 9));
    EXPECT_EQ(b.m_cells[0].m_rayBits[3], 0x7EULL);  // the rest of row 0: bits 1 .. 6
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(b.m_near[i], 0u);

    // Cells beyond column 7 get no bit.
    scope.game().m_rows = 3;
    scope.game().m_cols = 12;
    ASSERT_TRUE(scope.init());
    // Cell 8 is column 8 of row 0 and must not take bit 8: that belongs to cell 12, the first of
    // row 1. Its own mask is therefore zero.
    EXPECT_EQ(b.m_cellToBit[8], -1);
    EXPECT_EQ(b.m_cells[8].m_ownBit, 0u);
    EXPECT_EQ(b.m_cellToBit[12], 8);
}

TEST(Board, AddingCellsToAGraph)
{
    TestGameScope scope(TestGame::square(3, 3));
    ASSERT_TRUE(scope.init());
    BaseBoard& b = scope.board();
    // Cell 2 (row 0, column 2) has no neighbours above or to the right.
    EXPECT_EQ(b.createAllClosedCells(2), 5);
    // Cell 2 has links to the left, down and to the lower left, so five of its eight are missing;
    // the new cells are added to the nine.
    EXPECT_EQ(b.m_count, 14);
    // A new cell is linked both ways: direction 0 leads up to it and 1 leads back.
    EXPECT_EQ(b.m_cells[2].m_next[0]->m_next[1], &b.m_cells[2]);
    // Direction 0 was filled by the call above, so a second cell there is refused.
    EXPECT_FALSE(b.createClosedCell(2, 0));
    // The column comes first: column 3, row -1 is the cell to the upper right of (0, 2), one that
    // was just added outside the original square.
    EXPECT_EQ(b.isCell(3, -1), b.m_cells[2].m_next[6]);
    EXPECT_EQ(b.isCell(7, 7), nullptr);
    EXPECT_EQ(b.relatedIndex(4), 5);
}

TEST(CellTree, AddsChildrenOneLevelDeeperAndReusesThem)
{
    TestGameScope scope(TestGame::square(3, 3));
    ASSERT_TRUE(scope.init());
    CellTree tree;
    CellNode* a = tree.add(&scope.board().m_cells[0]);
    EXPECT_EQ(a->m_depth, 1);
    // Selecting a node returns the one that was current before, here the root. Later additions
    // become children of the selected node, which is why the next one has depth 2.
    CellNode* root = tree.select(a);
    CellNode* b = tree.add(&scope.board().m_cells[1]);
    EXPECT_EQ(b->m_depth, 2);
    // The root has to be current again before the reset, so that the next addition becomes its
    // first child as before.
    EXPECT_EQ(tree.select(root), a);
    tree.reset();
    // The reset sets the root's count to zero but keeps the nodes. The next child, though it is
    // for another cell, takes the place of the first one, so older node pointers then show new
    // contents.
    EXPECT_EQ(root->m_count, 0);
    EXPECT_EQ(tree.add(&scope.board().m_cells[2]), a) << "storage is reused";
}
