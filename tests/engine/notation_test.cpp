// Position strings, cell names in every notation and move texts.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/baseBoard.h"
#include "engine/notation.h"
#include "engine/xengine.h"
#include "support/testGame.h"

namespace {

std::string nameOf(BaseBoard const& b, int index, MoveNotation n)
{
    std::stringstream out;
    b.m_cells[index].toString(out, n);
    return out.str();
}

// The type is the piece after the move and fromType the piece before it, so 8 with 4 is a pawn
// that became a queen, written "=Q".
std::string moveText(BaseBoard const& b, MoveNotation n, int from, int to, STONE_TYPE type, STONE_TYPE fromType,
                     STONE side = 0)
{
    XMoveH h;
    h.from = from;
    h.to = to;
    h.type = type;
    h.fromType = fromType;
    h.side = side;
    std::stringstream out;
    b.toString(out, n, h);
    return out.str();
}

}  // namespace

TEST(PositionString, Alphabets)
{
    EXPECT_EQ(zu::toChar(1, 9), 'K');
    EXPECT_EQ(zu::toChar(0, 9), 'k');
    // For types 0 and 1 the letter x or o gives the side and the case gives the type, so 'X' is
    // type 1 of side 0. With the piece letters, such as 'K' and 'k', it is the case that gives the
    // side.
    EXPECT_EQ(zu::toChar(0, 1), 'X');
    EXPECT_EQ(zu::toChar(3, 5), '#');
    // A free cell is written as a dot whatever type it holds, and so is a type without a letter,
    // such as 10 below.
    EXPECT_EQ(zu::toChar(2, 5), '.');
    EXPECT_EQ(zu::toChar(7, 0), 'x');
    EXPECT_EQ(zu::toChar(8, 0), 'o');
    EXPECT_EQ(zu::toChar(6, 0), '.');
    EXPECT_EQ(zu::toChar(0, 10), '.');
    EXPECT_EQ(zu::toChar(1, 34), 'Z') << "the neutron keeps its place in a position string";
    STONE s;
    // The first argument is the type at which the search starts. From 0 it also reaches later
    // sets, so 'p' gives 4 and 'z' gives 34, while starting at 12 the same 'p' gives 13.
    EXPECT_EQ(zu::fromChar(0, 'z', s), 34);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(zu::fromChar(12, 'p', s), 13);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(zu::fromChar(0, 'p', s), 4);
    EXPECT_EQ(zu::fromChar(0, 'O', s), 1);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(zu::fromChar(26, 'K', s), 32);
    EXPECT_EQ(zu::fromChar(0, '#', s), 0);
    EXPECT_EQ(s, STONE_CLOSED);
    // The set starting at 4 has no x, so the answer is a free cell of type 0 and not an error.
    EXPECT_EQ(zu::fromChar(4, 'x', s), 0);
    EXPECT_EQ(s, STONE_FREE);
    EXPECT_EQ(zu::fromChar(40, 'p', s), 0);
    EXPECT_EQ(zu::stoneTypeFromChar('Q', 4), 8);
    EXPECT_EQ(zu::stoneTypeFromChar('g', 12), 18);
    // 0 stands for no match: this set has no g, and 10 in the next line starts no set.
    EXPECT_EQ(zu::stoneTypeFromChar('g', 4), 0);
    EXPECT_EQ(zu::stoneTypeFromChar('p', 10), 0);
}

TEST(PositionString, EmptyBoardWithTheSecondSideToMove)
{
    TestGameScope scope(TestGame::square(3, 3));
    ASSERT_TRUE(scope.init());
    std::string text;
    scope.board().saveToString(text, 1);
    // The side to move comes first, then the nine cells; side 1 is written 'o'. With 2 there is no
    // letter for a side.
    EXPECT_EQ(text, "o.........");
    scope.board().saveToString(text, 2);
    EXPECT_EQ(text, ".........");
}

TEST(PositionString, RoundTripsOnEveryBoardKind)
{
    struct Kind {
        std::unique_ptr<TestGame> game;
        int firstType;
        std::vector<STONE_TYPE> types;
    };
    // Filled one by one, since an initializer list copies its elements and a Kind holding a
    // unique_ptr can only be moved.
    std::vector<Kind> kinds;
    kinds.push_back({TestGame::square(10, 10), 0, {0, 1}});
    kinds.push_back({TestGame::square(8, 8), 4, {4, 5, 6, 7, 8, 9}});
    kinds.push_back({TestGame::square(9, 9), 12, {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}});
    kinds.push_back({TestGame::square(10, 9), 26, {26, 27, 28, 29, 30, 31, 32}});
    kinds.push_back({TestGame::square(15, 15, 4), 0, {0, 2, 3}});
    kinds.push_back({TestGame::hexagon(5, 9), 0, {0, 1}});
    kinds.push_back({TestGame::hexagon(6, 11), 0, {0}});
    kinds.push_back({TestGame::hexRows(6, 7, 1), 0, {0, 1}});
    // The fixed seed and the plain use of the generator's numbers give the same positions on every
    // run.
    std::mt19937 random(7);
    for (Kind& kind : kinds) {
        // Has to be set before the next line moves the game out of the kind; the types stay usable
        // after that.
        kind.game->m_firstSetupType = kind.firstType;
        TestGameScope scope(std::move(kind.game));
        ASSERT_TRUE(scope.init());
        BaseBoard& b = scope.board();
        for (int i = 0; i < b.m_count; ++i) {
            const STONE s = static_cast<STONE>(random() % 4);
            b.m_cells[i].m_stone = s;
            // Free and closed cells get type 0 because the text has no place for their type, and
            // another value would be lost on the way back.
            b.m_cells[i].m_type = s < 2 ? kind.types[random() % kind.types.size()] : 0;
        }
        std::string before;
        b.saveToString(before, 1);
        ASSERT_EQ(static_cast<int>(before.size()), b.m_count + 1);
        std::vector<CELL> saved(b.m_cells, b.m_cells + b.m_count);
        b.reset();
        // Set to the other side, so that the 1 expected below can come from the text alone.
        XEngine::pMe->m_side = 0;
        ASSERT_TRUE(b.loadFromString(before));
        EXPECT_EQ(XEngine::pMe->m_side, 1);
        for (int i = 0; i < b.m_count; ++i) {
            EXPECT_EQ(b.m_cells[i].m_stone, saved[i].m_stone) << i;
            EXPECT_EQ(b.m_cells[i].m_type, saved[i].m_type) << i;
        }
        std::string after;
        b.saveToString(after, 1);
        EXPECT_EQ(after, before);
    }
}

TEST(PositionString, ShortOrLongTextsAreBounded)
{
    TestGameScope scope(TestGame::square(3, 3));
    ASSERT_TRUE(scope.init());
    BaseBoard& b = scope.board();
    EXPECT_FALSE(b.loadFromString(""));
    EXPECT_TRUE(b.loadFromString("xoo"));
    EXPECT_EQ(b.m_cells[0].m_stone, 1);
    // The first letter is the side to move, so "xoo" fills cells 0 and 1, and the cells past the
    // end of the text are free.
    EXPECT_EQ(b.m_cells[2].m_stone, STONE_FREE);
    EXPECT_TRUE(b.loadFromString("x" + std::string(2000, 'x')));
    // 2001 letters for nine cells: the last cell is filled and the rest of the text is ignored.
    EXPECT_EQ(b.m_cells[8].m_stone, 0);
}

TEST(Notation, CellNamesOfTheParts)
{
    TestGameScope scope(TestGame::square(8, 8));
    ASSERT_TRUE(scope.init());
    BaseBoard& b = scope.board();
    EXPECT_EQ(nameOf(b, 4, 0), "e1");
    // This notation numbers the cells whose row and column add up to an odd number: 1, 3, 5 and 7
    // in the first row, so cell 7 is the fourth.
    EXPECT_EQ(nameOf(b, 7, 3), "4");
    EXPECT_EQ(b.fromString("4", 3, nullptr), 7);
    EXPECT_EQ(nameOf(b, 63, 16), "64");
    EXPECT_EQ(nameOf(b, 9, 1), "bc");
    // Names of this notation can be written but not read back, which is why the round trip below
    // leaves it out.
    EXPECT_EQ(b.fromString("bc", 1, nullptr), -1);
    // The refusals in turn: column past the board, row past the board, no row, trailing text,
    // number past the last cell, empty text.
    EXPECT_EQ(b.fromString("i1", 0, nullptr), -1);
    EXPECT_EQ(b.fromString("a9", 0, nullptr), -1);
    EXPECT_EQ(b.fromString("e", 0, nullptr), -1);
    EXPECT_EQ(b.fromString("e1x", 0, nullptr), -1);
    EXPECT_EQ(b.fromString("65", 16, nullptr), -1);
    EXPECT_EQ(b.fromString("", 16, nullptr), -1);
    STONE_TYPE type = 0;
    EXPECT_EQ(b.fromString("C3", 0, &type), 18);
    EXPECT_EQ(type, 1) << "an upper-case column marks a king";

    scope.game().m_rows = scope.game().m_cols = 9;
    ASSERT_TRUE(scope.init());
    EXPECT_EQ(nameOf(b, 4 * 9 + 4, 2), "0");
    // Offsets are counted from the centre, (4, 4) on this board, and lower row numbers lie up: row
    // 2 is U2, while row 6, column 7 is D2R3. Reading takes the two parts in either order.
    EXPECT_EQ(nameOf(b, 2 * 9 + 4, 2), "U2");
    EXPECT_EQ(nameOf(b, 6 * 9 + 7, 2), "D2R3");
    EXPECT_EQ(b.fromString("R3D2", 2, nullptr), 6 * 9 + 7);
    EXPECT_EQ(b.fromString("L4", 2, nullptr), 4 * 9);
    // Five up from row 4 would be row -1.
    EXPECT_EQ(b.fromString("U5", 2, nullptr), -1);
    EXPECT_EQ(b.fromString("X1", 2, nullptr), -1);
}

TEST(Notation, BoardCoordinatesWithoutTheLetterI)
{
    TestGameScope scope(TestGame::square(15, 15));
    ASSERT_TRUE(scope.init());
    BaseBoard& b = scope.board();
    EXPECT_EQ(b.fromString("H1", 10, nullptr), 7);
    EXPECT_EQ(b.fromString("J1", 10, nullptr), 8);
    EXPECT_EQ(b.fromString("I1", 10, nullptr), -1);
    EXPECT_EQ(b.fromString("P2", 10, nullptr), 15 + 14);
}

TEST(Notation, EveryReadableCellNameRoundTrips)
{
    struct Case {
        MoveNotation notation;
        int rows, cols;
        int dimension;
        int parity;  // -1 every cell; 0 or 1 only cells whose (row + column) % 2 equals it
        int firstRow;
    };
    const Case cases[] = {
        {0, 8, 8, 8, -1, -1},  {0, 19, 19, 8, -1, -1}, {0, 10, 10, 8, -1, 1},   {8, 8, 8, 8, -1, -1},
        {9, 8, 8, 8, -1, -1},  {2, 9, 9, 8, -1, -1},   {2, 15, 15, 8, -1, -1},  {2, 8, 8, 8, -1, -1},
        {3, 8, 8, 8, 1, -1},   {5, 8, 8, 8, 0, -1},    {4, 10, 10, 8, 0, -1},   {6, 9, 9, 8, -1, -1},
        {7, 9, 9, 8, -1, -1},  {13, 8, 8, 8, -1, -1},  {16, 12, 12, 8, -1, -1}, {16, 0, 0, 6, -1, -1},
        {20, 5, 5, 8, -1, -1},
    };
    for (Case const& c : cases) {
        // The hexagon has a fixed shape here, so the zero rows and columns of its case are not
        // used.
        auto game = c.dimension == 6 ? TestGame::hexagon(5, 9) : TestGame::square(c.rows, c.cols);
        game->m_firstPlayRow = c.firstRow;
        TestGameScope scope(std::move(game));
        ASSERT_TRUE(scope.init());
        BaseBoard& b = scope.board();
        int named = 0;
        for (int i = 0; i < b.m_count; ++i) {
            CELL const& cell = b.m_cells[i];
            // The notations with a parity number half of the board, so the other cells have no
            // name that could be read back.
            if (c.parity >= 0 && (cell.m_row + cell.m_col) % 2 != c.parity)
                continue;
            const std::string name = nameOf(b, i, c.notation);
            EXPECT_EQ(b.fromString(name.c_str(), c.notation, nullptr), i)
                << "notation " << c.notation << " " << c.rows << "x" << c.cols << " name " << name;
            ++named;
        }
        // Without this a filter that skips the whole board would pass unnoticed.
        EXPECT_GT(named, 0);
    }
}

TEST(Notation, MovesRoundTripTheirWrittenForm)
{
    struct Case {
        MoveNotation notation;
        int rows, cols;
        int firstType;
        int from, to;  // from -1: a drop or placement
        STONE_TYPE type, fromType;
        char const* text;  // the written form, when the case pins it
    };
    // Cell 9 on an 8 x 8 board is row 1, column 1, so b2. Notation 4 counts from the highest row:
    // on 10 x 10, cell 91 is the first numbered cell of row 9, and row 8 goes on with 6 at cell
    // 80. Notation 7 counts columns from the right and rows by letter from the highest: cell 56 is
    // row 6, column 2, so 7c.
    const Case cases[] = {
        {0, 8, 8, 0, 9, 18, 0, 0, "b2-c3"},       {0, 8, 8, 0, -1, 18, 0, 0, "c3"},
        {8, 8, 8, 0, 9, 18, 1, 0, "b2-c3[X]"},    {6, 9, 9, 12, 10, 19, 18, 18, "8h-8g[g]"},
        {9, 8, 8, 4, 52, 60, 8, 4, "e7-e8=Q"},    {9, 8, 8, 4, 12, 28, 0, 4, "e2-e4"},
        {3, 8, 8, 0, 1, 8, 0, 0, "1-5"},          {5, 8, 8, 0, 0, 9, 0, 0, "4-8"},
        {4, 10, 10, 0, 91, 80, 0, 0, "1-6"},      {2, 15, 15, 0, -1, 7 * 15 + 9, 0, 0, "R2"},
        {13, 8, 8, 0, 3, 12, 0, 0, "4-13"},       {16, 8, 8, 0, 3, 12, 0, 0, "4-13"},
        {7, 9, 9, 12, 56, 47, 13, 13, "p7c-7d"},  {7, 9, 9, 12, 24, 40, 20, 20, "+b3g-5e"},
        {7, 9, 9, 12, 20, 11, 22, 13, "+p7g-7h"}, {7, 9, 9, 12, -1, 40, 13, 0, "p5e"},
        {7, 9, 9, 12, 64, 24, 15, 20, "b8b-3g+"},
    };
    for (Case const& c : cases) {
        auto game = TestGame::square(c.rows, c.cols);
        game->m_firstSetupType = c.firstType;
        TestGameScope scope(std::move(game));
        ASSERT_TRUE(scope.init());
        BaseBoard& b = scope.board();
        // Puts the moving piece on its source cell, so that the text is written and read on a
        // board where that piece stands; a drop has no source.
        if (c.from >= 0) {
            b.m_cells[c.from].m_stone = 0;
            b.m_cells[c.from].m_type = c.fromType;
        }
        const std::string text = moveText(b, c.notation, c.from, c.to, c.type, c.fromType);
        EXPECT_EQ(text, c.text) << "notation " << c.notation;
        XMove move;
        ASSERT_TRUE(b.fromString(text.c_str(), c.notation, move)) << text;
        EXPECT_EQ(move.from, c.from) << text;
        EXPECT_EQ(move.to, c.to) << text;
        EXPECT_EQ(move.type, c.type) << text;
    }
}

TEST(Notation, AMoveTextWithoutATargetIsRefused)
{
    TestGameScope scope(TestGame::square(8, 8));
    ASSERT_TRUE(scope.init());
    XMove move;
    EXPECT_FALSE(scope.board().fromString("z9", 0, move));
    EXPECT_EQ(move.to, -1);
    EXPECT_TRUE(scope.board().fromString("z9-a1", 0, move)) << "a text with a dash is a move text";
    // An unreadable source does not refuse the move but leaves from at -1, the same value a
    // placement has, so a caller cannot tell the two apart.
    EXPECT_EQ(move.from, -1);
    EXPECT_EQ(move.to, 0);
    EXPECT_FALSE(scope.board().fromString(nullptr, 0, move));
}
