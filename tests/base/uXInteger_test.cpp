/*
 * Compares uXInteger, a set of board cells spread over N words, with a plain reckoning by row and
 * column. Shifts run on single cells and on seeded random sets, and the tables that init fills are
 * checked cell by cell. Layout and tables are static members for each N, so a check calls init
 * before it uses them, and a later init with the same N replaces what the earlier one wrote.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "base/uXInteger.h"

using mylb::uXInteger;
using u64 = std::uint64_t;

namespace {

// One cell step per direction: 0 previous row, 1 next row, 2 previous column, 3 next
// column, 4 previous row and column, 5 next row and column, 6 previous row and next
// column, 7 next row and previous column.
constexpr int kSteps[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, 1}, {-1, 1}, {1, -1}};

// A set written the plain way: word k / size, bit k % size.
template <int N> uXInteger<N> plainSet(const std::vector<int>& cells, int size)
{
    // Bits are only added here, so a default-made set has to be empty. With size 48, cell 52 lands
    // in word 1, bit 4.
    uXInteger<N> s;
    for (int k : cells)
        s.m_words[k / size] |= u64(1) << (k % size);
    return s;
}

// Moves each cell on its own by row and column and drops those that leave the board. On 12
// columns, cell 11 with direction 3 comes to row 0, column 12, so it vanishes and does not wrap
// round to cell 12.
std::vector<int> naiveShift(const std::vector<int>& cells, int rows, int cols, int d)
{
    std::vector<int> out;
    for (int k : cells) {
        const int r = k / cols + kSteps[d][0], c = k % cols + kSteps[d][1];
        if (r >= 0 && r < rows && c >= 0 && c < cols)
            out.push_back(r * cols + c);
    }
    return out;
}

// Every cell alone (so every word border) and random sets, in every direction.
template <int N> void checkShifts(int size, int rows, int cols, unsigned seed)
{
    SCOPED_TRACE(testing::Message() << "N=" << N << " " << size << "/" << rows << "x" << cols);
    ASSERT_TRUE(uXInteger<N>::init(size, rows, cols));
    const int n = rows * cols;
    std::vector<std::vector<int>> sets;
    for (int k = 0; k < n; ++k)
        sets.push_back({k});
    std::mt19937 rng(seed);
    // t % 100 is the chance in percent that a cell is taken, so the sets run three times from
    // empty (0) to nearly full (99).
    for (int t = 0; t < 300; ++t) {
        std::vector<int> s;
        for (int k = 0; k < n; ++k)
            if (int(rng() % 100) < t % 100)
                s.push_back(k);
        sets.push_back(s);
    }
    for (const auto& cells : sets) {
        for (int d = 0; d < 8; ++d) {
            uXInteger<N> s = plainSet<N>(cells, size);
            s.shift(d);
            ASSERT_EQ(s, plainSet<N>(naiveShift(cells, rows, cols, d), size))
                << "direction " << d << " first cell " << (cells.empty() ? -1 : cells[0]);
        }
        uXInteger<N> s = plainSet<N>(cells, size);
        // Direction 8 lies past the eight steps and must leave the set as it was.
        s.shift(8);
        ASSERT_EQ(s, plainSet<N>(cells, size));
    }
}

template <int N> void checkTables(int size, int rows, int cols)
{
    using X = uXInteger<N>;
    SCOPED_TRACE(testing::Message() << "N=" << N << " " << size << "/" << rows << "x" << cols);
    ASSERT_TRUE(X::init(size, rows, cols));
    EXPECT_EQ(X::_size64, N);
    // Shifting a 64-bit value by 64 is undefined in C++, so a full word gets its mask by
    // complement.
    const u64 used = size == 64 ? ~u64(0) : (u64(1) << size) - 1;
    for (int i = 0; i < N; ++i)
        EXPECT_EQ(X::_usedBit.m_words[i], used);
    for (int k = 0; k < rows * cols; ++k) {
        const int r = k / cols, c = k % cols;
        ASSERT_EQ(X::_wordIndex[k], k / size);
        ASSERT_EQ(X::_bitIndex[k], k % size);
        EXPECT_EQ(X::_ranks_x[k], r + 1);
        EXPECT_EQ(X::_ranks_o[k], rows - r);
        EXPECT_TRUE(X::_rowsMask[r].has(k));
        EXPECT_TRUE(X::_colsMask[c].has(k));
        // An odd middle column counts as right: with 7 columns cols / 2 is 3, and column 3 belongs
        // to the right board.
        EXPECT_EQ(X::_leftBoard.has(k), c < cols / 2);
        EXPECT_EQ(X::_rightBoard.has(k), c >= cols / 2);
        // The neighbours in the next row go to up and those in the previous row to down, so X
        // pawns attack towards higher rows and O pawns towards lower ones.
        std::vector<int> diag, up, down;
        for (int dr : {-1, 1})
            for (int dc : {-1, 1})
                if (r + dr >= 0 && r + dr < rows && c + dc >= 0 && c + dc < cols) {
                    diag.push_back((r + dr) * cols + c + dc);
                    (dr < 0 ? down : up).push_back((r + dr) * cols + c + dc);
                }
        EXPECT_EQ(X::_diagonalBits[k], plainSet<N>(diag, size));
        EXPECT_EQ(X::_pawnAttackX[k], plainSet<N>(up, size));
        EXPECT_EQ(X::_pawnAttackO[k], plainSet<N>(down, size));
    }
    // The loop above shows that a mask holds its own cells; the counts show that it holds no
    // others.
    for (int r = 0; r < rows; ++r)
        EXPECT_EQ(X::_rowsMask[r].count(), cols);
    for (int c = 0; c < cols; ++c)
        EXPECT_EQ(X::_colsMask[c].count(), rows);
}

}  // namespace

// The set-ups in use: Camette, Cam, 12x12 checkers, Camelot, Chivalry, five-in-a-row.
TEST(UXInteger, ShiftsEqualNaiveMovesForEveryBoardInUse)
{
    // N times size must cover the board: for 13 by 7, two words of 46 give 92 places for 91 cells.
    checkShifts<1>(64, 7, 5, 1);
    checkShifts<2>(46, 13, 7, 2);
    checkShifts<3>(48, 12, 12, 3);
    checkShifts<3>(64, 16, 12, 4);
    checkShifts<4>(56, 16, 14, 5);
    checkShifts<7>(64, 19, 19, 6);
    checkShifts<7>(64, 15, 15, 7);
}

TEST(UXInteger, ShiftsCarryWholeWordsOnNarrowWords)
{
    checkShifts<4>(5, 4, 4, 8);  // one step of a row is more than a word
}

TEST(UXInteger, TablesForEveryBoardInUse)
{
    checkTables<1>(64, 7, 5);
    checkTables<2>(46, 13, 7);
    checkTables<3>(48, 12, 12);
    checkTables<3>(64, 16, 12);
    checkTables<4>(56, 16, 14);
    checkTables<7>(64, 19, 19);
}

TEST(UXInteger, WordBordersOnTheTwelveByTwelveBoard)
{
    using X = uXInteger<3>;
    ASSERT_TRUE(X::init(48, 12, 12));
    // Cell 47 is row 3, column 11, the last bit of word 0; cell 48 begins both row 4 and word 1.
    EXPECT_EQ(X::_wordIndex[47], 0);
    EXPECT_EQ(X::_bitIndex[47], 47);
    EXPECT_EQ(X::_wordIndex[48], 1);
    EXPECT_EQ(X::_bitIndex[48], 0);

    const struct {
        int cell, direction, expected;  // -1: the set becomes empty
    } cases[] = {{40, 1, 52}, {5, 0, -1},  {11, 3, -1}, {48, 2, -1},  {48, 0, 36},  {47, 3, -1}, {47, 1, 59},
                 {59, 0, 47}, {48, 6, 37}, {37, 7, 48}, {143, 1, -1}, {143, 5, -1}, {132, 7, -1}};
    for (const auto& c : cases) {
        X s;
        s.set(c.cell);
        s.shift(c.direction);
        X expected;
        if (c.expected >= 0)
            expected.set(c.expected);
        EXPECT_EQ(s, expected) << "cell " << c.cell << " direction " << c.direction;
    }

    uXInteger<2>::init(46, 13, 7);
    EXPECT_EQ(uXInteger<2>::_wordIndex[46], 1);  // row 6, column 4
    EXPECT_EQ(uXInteger<2>::_bitIndex[46], 0);
}

TEST(UXInteger, ASecondSetUpLeavesNothingOfTheFirst)
{
    using X = uXInteger<3>;
    ASSERT_TRUE(X::init(48, 12, 12));
    // Copied out, because the next init writes over the same static arrays.
    std::vector<X> diagonal(X::_diagonalBits, X::_diagonalBits + 3 * 64);
    std::vector<X> rows(X::_rowsMask, X::_rowsMask + 19), cols(X::_colsMask, X::_colsMask + 19);
    const X notDown = X::_notDown, left = X::_leftBoard;

    // This board uses 192 cells and 16 rows, so anything left of it would show in cells 144 to 191
    // and in rows 12 to 15.
    ASSERT_TRUE(X::init(64, 16, 12));  // Camelot
    ASSERT_TRUE(X::init(48, 12, 12));
    EXPECT_TRUE(std::vector<X>(X::_diagonalBits, X::_diagonalBits + 3 * 64) == diagonal);
    EXPECT_TRUE(std::vector<X>(X::_rowsMask, X::_rowsMask + 19) == rows);
    EXPECT_TRUE(std::vector<X>(X::_colsMask, X::_colsMask + 19) == cols);
    EXPECT_EQ(X::_notDown, notDown);
    EXPECT_EQ(X::_leftBoard, left);
    for (int k = 144; k < 192; ++k) {
        EXPECT_TRUE(X::_diagonalBits[k].isEmpty());
        EXPECT_EQ(X::_ranks_x[k], 0);
    }
    for (int r = 12; r < 19; ++r)
        EXPECT_TRUE(X::_rowsMask[r].isEmpty());
}

TEST(UXInteger, NoShiftBeforeSetUpOrAfterABadOne)
{
    using X = uXInteger<5>;  // set up nowhere else
    X s;
    s.m_words[0] = 0x10;
    s.shift(1);
    EXPECT_EQ(s.m_words[0], 0x10u);

    // 20 by 19 makes 380 cells, more than the 320 places of five full words; the next two have no
    // columns and a word wider than 64 bits.
    EXPECT_FALSE(X::init(64, 20, 19));
    EXPECT_FALSE(X::init(64, 19, 0));
    EXPECT_FALSE(X::init(65, 4, 4));
    EXPECT_FALSE(X::init(10, 10, 10));  // 100 cells do not fit in 5 words of 10
    // Size 0 marks a type without a valid layout, for which shift must do nothing.
    EXPECT_EQ(X::_size64, 0);
    s.shift(3);
    EXPECT_EQ(s.m_words[0], 0x10u);
}
