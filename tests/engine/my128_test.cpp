/*
 * Checks two-word board sets and the line lookups built on them against slow answers worked out
 * cell by cell on plain bool vectors. Tests that place cells first choose a geometry with
 * setSize() and init(), mostly through use(), because Board128::me and the static tables of
 * u128Integer are shared by the whole program. The geometry fixes which word and bit a cell falls
 * in, so a set built under one word split names other cells under another. The expected side is
 * walked into Cells, cut or joined with both() and either(), and turned into a set by toSet() for
 * comparison. Random boards use fixed seeds, so a failure repeats.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/my128.h"

using zu::Board128;
using zu::u128Integer;
using zu::u64;

namespace {

// bitSize is the number of cells kept in the low word: with 45, cell 44 is the low word's bit 44
// and cell 45 is bit 0 of the high word. The name labels failures and also tells geometries apart
// by pointer in the switch test.
struct Geometry {
    int bitSize, rows, cols;
    const char* name;
};

// The three boards in use, plus an 8x8 in one word and a 9x9 with 63 cells per low word
// (on which the column multipliers do not fit and columns are read cell by cell).
const Geometry kXiangqi{45, 10, 9, "10x9"};
const Geometry kShogi{45, 9, 9, "9x9"};
const Geometry kTenByTen{50, 10, 10, "10x10"};
const Geometry kChess{64, 8, 8, "8x8"};
const Geometry kWide9{63, 9, 9, "9x9/63"};
const Geometry kAll[] = {kXiangqi, kShogi, kTenByTen, kChess, kWide9};

// Returns the one shared board, not a copy, so a later call with another geometry changes what an
// earlier reference sees. setSize() has to come before init(), which builds the tables for the
// stored geometry.
const Board128& use(const Geometry& g)
{
    Board128::me.setSize(g.bitSize, g.rows, g.cols);
    Board128::me.init();
    return Board128::me;
}

// A plain cell list standing in for a set: cell = row x cols + column.
using Cells = std::vector<bool>;

// The geometry must be chosen before this is called, since set() places cell k by the current word
// split.
u128Integer toSet(const Cells& cells)
{
    u128Integer s;
    for (int k = 0; k < int(cells.size()); ++k)
        if (cells[k])
            s.set(k);
    return s;
}

u128Integer setOf(std::initializer_list<int> cells)
{
    u128Integer s;
    for (int k : cells)
        s.set(k);
    return s;
}

// density is a percentage: with 30, draws 0 to 29 occupy the cell, so 0 gives an empty board and
// 100 a full one. One draw is taken per cell, in cell order, which keeps the boards repeatable for
// a given seed.
Cells randomCells(std::mt19937_64& rng, int n, int density)
{
    Cells c(n);
    for (int k = 0; k < n; ++k)
        c[k] = int(rng() % 100) < density;
    return c;
}

// The kinds differ in how a line ends. Rook includes the first occupied cell, Clean stops before
// it, and Cannon passes over it and then reaches just the next occupied one.
enum class Walk { Rook, Clean, Cannon };

// Cells reached from cell stepping (dr, dc), in the way of the given piece.
void ray(Cells& out, const Geometry& g, const Cells& occ, int cell, int dr, int dc, Walk kind)
{
    // Used by the cannon alone, set once the first occupied cell is passed. From cell 0 with cells
    // 2 and 5 occupied, the walk to the right reaches 1, jumps 2, skips 3 and 4, and ends on 5.
    bool screen = false;
    // Row and column are bounded separately so a walk cannot run off one row into the next, as
    // bare cell numbers would allow. The walk begins one step away, so the starting cell is not in
    // the result.
    for (int r = cell / g.cols + dr, c = cell % g.cols + dc; r >= 0 && r < g.rows && c >= 0 && c < g.cols;
         r += dr, c += dc) {
        const int k = r * g.cols + c;
        if (kind == Walk::Cannon) {
            if (!screen) {
                if (occ[k])
                    screen = true;
                else
                    out[k] = true;
            } else if (occ[k]) {
                // Beyond the screen just an occupied cell is reached; empty ones fall through to
                // the continue below and are skipped.
                out[k] = true;
                return;
            }
            // Keeps the cannon away from the stop on the first occupied cell below, which belongs
            // to the other two kinds.
            continue;
        }
        if (occ[k]) {
            if (kind == Walk::Rook)
                out[k] = true;
            return;
        }
        out[k] = true;
    }
}

// Joins four rays in one list, without regard to which cells are allowed as targets; callers cut
// the result down with both().
Cells naive(const Geometry& g, const Cells& occ, int cell, Walk kind, bool diagonal)
{
    Cells out(g.rows * g.cols);
    // The bool diagonal is used as an index: false picks the row and column directions, true the
    // four diagonal ones.
    const int dirs[2][4][2] = {{{0, 1}, {0, -1}, {1, 0}, {-1, 0}}, {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};
    for (const auto& d : dirs[diagonal])
        ray(out, g, occ, cell, d[0], d[1], kind);
    return out;
}

// The length comes from a, so b must have at least as many cells.
Cells both(const Cells& a, const Cells& b)
{
    Cells r(a.size());
    for (size_t k = 0; k < a.size(); ++k)
        r[k] = a[k] && b[k];
    return r;
}

// Builds the expected result of lookups that add to the set they are given rather than replace it.
Cells either(const Cells& a, const Cells& b)
{
    Cells r(a.size());
    for (size_t k = 0; k < a.size(); ++k)
        r[k] = a[k] || b[k];
    return r;
}

}  // namespace

// ---- Board128 lookups against naive ray walks ----------------------------------------

TEST(Board128, SliderLookupsEqualRayWalks)
{
    std::mt19937_64 rng(424242);
    for (const Geometry& g : kAll) {
        SCOPED_TRACE(g.name);
        const Board128& b = use(g);
        const int n = g.rows * g.cols;
        for (int trial = 0; trial < 400; ++trial) {
            // Occupancy runs from 5 to 94 percent over the trials, so both long open lines and
            // tightly blocked ones come up.
            const Cells occ = randomCells(rng, n, 5 + trial % 90);
            // In every third trial the whole board is allowed, which shows the bare lookup; in the
            // others about 60 percent of the cells are, which shows the cut by targets.
            const Cells targets = trial % 3 ? randomCells(rng, n, 60) : Cells(n, true);
            // Put into out before each lookup, to tell a lookup that replaces its output from one
            // that adds to it.
            const Cells before = randomCells(rng, n, 10);
            const u128Integer o = toSet(occ), t = toSet(targets), pre = toSet(before);
            for (int cell = 0; cell < n; ++cell) {
                u128Integer out = pre;
                b.rookMove(out, o, t, cell);
                // The earlier cells are absent from the expected set, so rookMove must overwrite
                // out. cannonMove below follows the same rule.
                ASSERT_EQ(out, toSet(both(naive(g, occ, cell, Walk::Rook, false), targets))) << "rook " << cell;
                // The counting form has to agree with the set just checked, so it is tested
                // without a second walk.
                ASSERT_EQ(b.countRookMove(o, t, cell), out.count());

                out = pre;
                b.cannonMove(out, o, t, cell);
                ASSERT_EQ(out, toSet(both(naive(g, occ, cell, Walk::Cannon, false), targets))) << "cannon " << cell;
                ASSERT_EQ(b.countCannonMove(o, t, cell), out.count());

                out = pre;
                b.rookMoveClean(out, o, cell);
                // Here the earlier cells are expected to survive: the clean rook lookup and both
                // bishop lookups add to out. A caller wanting the moves alone must start from an
                // empty set.
                ASSERT_EQ(out, toSet(either(before, naive(g, occ, cell, Walk::Clean, false)))) << "clean " << cell;

                out = pre;
                b.bishopMove(out, o, t, cell);
                ASSERT_EQ(out, toSet(either(before, both(naive(g, occ, cell, Walk::Rook, true), targets))))
                    << "bishop " << cell;

                out = pre;
                b.bishopMoveClean(out, o, cell);
                ASSERT_EQ(out, toSet(either(before, naive(g, occ, cell, Walk::Clean, true))))
                    << "bishop clean " << cell;
            }
        }
    }
}

TEST(Board128, ColumnMultipliersFitTheBoardsInUse)
{
    for (const Geometry& g : {kXiangqi, kShogi, kTenByTen}) {
        SCOPED_TRACE(g.name);
        const Board128& b = use(g);
        // True means that multiplying gathers a column's cells into an exact pattern number. The
        // loop then tries all patterns of each column, 1024 of them for 10 rows, and expects
        // fileIndex() to return the number that s_fileCells was indexed with.
        EXPECT_TRUE(b.fileMagicExact());
        for (int c = 0; c < g.cols; ++c)
            for (unsigned p = 0; p < (1u << g.rows); ++p)
                ASSERT_EQ(b.fileIndex(Board128::s_fileCells[c][p], c), p) << "column " << c;
    }
    EXPECT_FALSE(use(kChess).fileMagicExact());
}

// Published counts on an empty 8x8 board.
TEST(Board128, EmptyChessBoardMobilityTotals)
{
    const Board128& b = use(kChess);
    const u128Integer none, all = toSet(Cells(64, true));
    int rook = 0, bishop = 0, knight = 0, king = 0;
    for (int cell = 0; cell < 64; ++cell) {
        rook += b.countRookMove(none, all, cell);
        // Declared inside the loop because bishopMove adds to its output; a set kept between cells
        // would count earlier moves again.
        u128Integer d;
        b.bishopMove(d, none, all, cell);
        bishop += d.count();
        knight += b.m_horseBits[cell].count();
        king += u128Integer::m_kingBits[cell].count();
    }
    // On an empty board a rook reaches 7 + 7 = 14 cells from any cell, and 64 x 14 = 896.
    EXPECT_EQ(rook, 896);
    EXPECT_EQ(bishop, 560);
    EXPECT_EQ(rook + bishop, 1456);
    EXPECT_EQ(knight, 336);
    EXPECT_EQ(king, 420);
}

TEST(Board128, ExamplesOnTheXiangqiBoard)
{
    const Board128& b = use(kXiangqi);
    const u128Integer none, all = toSet(Cells(90, true));
    // Cell 33 is row 3, column 6, off both lines through cell 0, so it can be missing from the
    // result only if the lookup replaced out.
    u128Integer out = setOf({33});
    b.rookMove(out, none, all, 0);
    // Eight cells along the row and nine down the column, 17 in all.
    const u128Integer expected = setOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 18, 27, 36, 45, 54, 63, 72, 81});
    EXPECT_EQ(out, expected);  // replaced, not added to
    EXPECT_EQ(b.countRookMove(none, all, 0), 17);
    // Without a screen the cannon has nothing to jump, so its moves equal the rook's.
    b.cannonMove(out, none, all, 0);
    EXPECT_EQ(out, expected);

    // The pieces below stand in row 0, so column moves are masked off to keep the expected sets
    // short.
    const u128Integer row0 = b.m_rowBits[0];
    // The cannon reaches 1, jumps the piece on 2 and takes the one on 5; cells 3 and 4 stay out.
    // The rook below takes the piece on 2 and ends there.
    b.cannonMove(out, setOf({2, 5}), all, 0);
    EXPECT_EQ(out & row0, setOf({1, 5}));
    b.rookMove(out, setOf({2, 5}), all, 0);
    EXPECT_EQ(out & row0, setOf({1, 2}));

    // With one set as both input and output, the lookup must finish reading the occupancy before
    // it overwrites it.
    out = setOf({2, 5});
    b.rookMove(out, out, all, 0);  // out may be the occupancy itself
    EXPECT_EQ(out & row0, setOf({1, 2}));

    // Cell 46 is row 5, column 1. Its column has cells 1 to 37 in the low word and 55 to 82 in the
    // high one, so both words must contribute to the column pattern.
    b.rookMove(out, none, all, 46);  // row 5 lies in the high word
    EXPECT_EQ(out, setOf({45, 47, 48, 49, 50, 51, 52, 53, 1, 10, 19, 28, 37, 55, 64, 73, 82}));
}

TEST(Board128, SetSizeReportsChangesOnly)
{
    // Starts from a known, built geometry. The return value is ignored here because it depends on
    // what the previous test left behind.
    Board128::me.setSize(kShogi.bitSize, kShogi.rows, kShogi.cols);
    Board128::me.init();
    EXPECT_TRUE(Board128::me.setSize(45, 10, 9));
    // A changed size marks the tables as not built until init() runs; repeating the same size, as
    // below, returns false and keeps them.
    EXPECT_FALSE(Board128::me.m_built);
    Board128::me.init();
    EXPECT_TRUE(Board128::me.m_built);
    EXPECT_FALSE(Board128::me.setSize(45, 10, 9));
    EXPECT_TRUE(Board128::me.m_built);
    EXPECT_EQ(u128Integer::s_rows, 10);
    // Rows and columns are equal, but cells 45 to 53 move from the high word to the low one, so
    // this must count as a change.
    EXPECT_TRUE(Board128::me.setSize(54, 10, 9));  // same lines, other word split
    // A geometry stored but not built yet is still replaced by the one before it.
    EXPECT_TRUE(Board128::me.setSize(45, 10, 9));
    Board128::me.init();
    EXPECT_EQ(u128Integer::s_BitSize, 45);
}

TEST(Board128, OneStepShiftsEqualNaiveMoves)
{
    // The position in this list is the direction number given to shift(): 0 to 3 are row down by
    // one, row up by one, column down, column up, and 4 to 7 the diagonals.
    const int steps[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, 1}, {-1, 1}, {1, -1}};
    std::mt19937_64 rng(99);
    for (const Geometry& g : kAll) {
        SCOPED_TRACE(g.name);
        const Board128& b = use(g);
        const int n = g.rows * g.cols;
        for (int trial = 0; trial < 300; ++trial) {
            const Cells cells = randomCells(rng, n, trial % 100);
            for (int d = 0; d < 8; ++d) {
                Cells moved(n);
                for (int k = 0; k < n; ++k) {
                    const int r = k / g.cols + steps[d][0], c = k % g.cols + steps[d][1];
                    // A cell whose step leaves the board is dropped, not carried over to the
                    // neighbouring row.
                    if (cells[k] && r >= 0 && r < g.rows && c >= 0 && c < g.cols)
                        moved[r * g.cols + c] = true;
                }
                // Built anew for each direction because shift() changes the set in place.
                u128Integer s = toSet(cells);
                b.shift(s, d);
                ASSERT_EQ(s, toSet(moved)) << "direction " << d;
            }
            u128Integer s = toSet(cells);
            // The number just past the eight directions must leave the set as it was.
            b.shift(s, 8);
            ASSERT_EQ(s, toSet(cells));
        }
    }
    use(kTenByTen);
    // Cell 95 is in the last row, so a step to the next row drops it.
    u128Integer s = setOf({95});
    Board128::me.shift(s, 1);
    EXPECT_TRUE(s.isEmpty());
    s = setOf({5});
    Board128::me.shift(s, 1);
    EXPECT_EQ(s, setOf({15}));
    // Cell 9 ends row 0; a plain shift by one would put it on cell 10, the start of row 1.
    s = setOf({9});
    Board128::me.shift(s, 3);
    EXPECT_TRUE(s.isEmpty());
}

TEST(Board128, PerCellSetsMatchTheirMoves)
{
    struct Step {
        int dr, dc;
    };
    using Pattern = std::vector<Step>;
    // The table pointers in cases lead into the shared board and static tables, so the geometry
    // must not be switched before the loops are done.
    const Board128& b = use(kShogi);
    const Geometry& g = kShogi;
    const Pattern orth{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}, diag{{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    auto cat = [](Pattern a, const Pattern& more) {
        a.insert(a.end(), more.begin(), more.end());
        return a;
    };
    // Each table is paired with (row, column) steps, where "next" means a larger row number. For
    // the horse on cell 0 just two steps stay on the board, giving 9 + 2 = 11 and 18 + 1 = 19.
    const struct {
        const u128Integer* table;
        Pattern steps;
        const char* name;
    } cases[] = {
        {b.m_horseBits, {{1, 2}, {1, -2}, {-1, 2}, {-1, -2}, {2, 1}, {2, -1}, {-2, 1}, {-2, -1}}, "horse"},
        {b.m_nextRowBits, {{1, 0}}, "next row"},
        {b.m_prevRowBits, {{-1, 0}}, "previous row"},
        {b.m_silverNextBits, {{1, -1}, {1, 0}, {1, 1}, {-1, -1}, {-1, 1}}, "silver next"},
        {b.m_silverPrevBits, {{-1, -1}, {-1, 0}, {-1, 1}, {1, -1}, {1, 1}}, "silver previous"},
        {b.m_goldNextBits, cat(orth, {{1, -1}, {1, 1}}), "gold next"},
        {b.m_goldPrevBits, cat(orth, {{-1, -1}, {-1, 1}}), "gold previous"},
        {b.m_knightNextBits, {{2, -1}, {2, 1}}, "knight next"},
        {b.m_knightPrevBits, {{-2, -1}, {-2, 1}}, "knight previous"},
        {b.m_diagNextBits, {{1, -1}, {1, 1}}, "diagonal next"},
        {b.m_diagPrevBits, {{-1, -1}, {-1, 1}}, "diagonal previous"},
        {b.m_sideBits, {{0, -1}, {0, 1}}, "side"},
        {b.m_verticalBits, {{-1, 0}, {1, 0}}, "vertical"},
        {u128Integer::m_orthogonalBits, orth, "orthogonal"},
        {u128Integer::m_diagonalBits, diag, "diagonal"},
        {u128Integer::m_kingBits, cat(orth, diag), "king"},
    };
    for (const auto& t : cases) {
        for (int k = 0; k < 81; ++k) {
            u128Integer expected;
            for (const Step& s : t.steps) {
                const int r = k / 9 + s.dr, c = k % 9 + s.dc;
                // Steps that leave the board are left out, so cells near the edge have smaller
                // sets.
                if (r >= 0 && r < 9 && c >= 0 && c < 9)
                    expected.set(r * 9 + c);
            }
            ASSERT_EQ(t.table[k], expected) << t.name << " of cell " << k;
        }
    }
    for (int k = 0; k < 81; ++k) {
        const int r = k / g.cols, c = k % g.cols;
        u128Integer after, before;
        // The cell's own row falls into before, since it is not greater than r; the reset below
        // takes the cell out, as neither table includes it.
        for (int rr = 0; rr < 9; ++rr)
            (rr > r ? after : before).set(rr * 9 + c);
        before.reset(k);
        EXPECT_EQ(b.m_fileAfterBits[k], after);
        EXPECT_EQ(b.m_fileBeforeBits[k], before);
        EXPECT_EQ(b.m_crossBits[k], b.m_rowBits[r] | b.m_colBits[c]);
        EXPECT_EQ(b.m_edgeBits.has(k), r == 0 || r == 8 || c == 0 || c == 8);
        // Nine columns do not halve evenly: columns 0 to 3 are the left half, and the middle
        // column 4 belongs to the right half with 5 to 8.
        EXPECT_EQ(b.m_leftHalfBits.has(k), c < 4);
        EXPECT_EQ(b.m_rightHalfBits.has(k), c >= 4);
    }
}

// ---- geometry switches ---------------------------------------------------------------

namespace {

// Everything a geometry build writes, copied for comparison.
struct Snapshot {
    // The members are filled when a Snapshot is constructed, so it records the geometry built at
    // that moment. The board copy lives on the heap, which keeps its tables out of the stack
    // frame.
    std::unique_ptr<Board128> board = std::make_unique<Board128>(Board128::me);
    // Ten columns of 2048 sets, copied as one run from the first entry on.
    std::vector<u128Integer> fileCells{&Board128::s_fileCells[0][0], &Board128::s_fileCells[0][0] + 10 * 2048};
    std::vector<char> statics = copyStatics();

    static std::vector<char> copyStatics()
    {
        std::vector<char> v;
        // Appends raw bytes, so tables of different types end up in one vector that a single
        // comparison covers. The order of the calls must be the same for both snapshots, which
        // sharing this function ensures.
        auto add = [&v](const void* p, size_t n) { v.insert(v.end(), (const char*)p, (const char*)p + n); };
        using U = u128Integer;
        const int scalars[] = {U::s_BitSize, U::s_rows, U::s_cols, U::s_diags};
        const u64 words[] = {U::s_unusedLowBit, U::s_usedLowBit, U::s_unusedHiBit, U::s_usedHiBit, U::m_fMaskHI};
        add(scalars, sizeof scalars);
        add(words, sizeof words);
        add(U::BITS, sizeof U::BITS);
        add(U::NBITS, sizeof U::NBITS);
        add(U::m_orthogonalBits, sizeof U::m_orthogonalBits);
        add(U::m_diagonalBits, sizeof U::m_diagonalBits);
        add(U::m_kingBits, sizeof U::m_kingBits);
        add(U::m_LUDR_index, sizeof U::m_LUDR_index);
        add(U::m_LDUR_index, sizeof U::m_LDUR_index);
        add(U::m_diag_LUDR, sizeof U::m_diag_LUDR);
        add(U::m_diag_LDUR, sizeof U::m_diag_LDUR);
        add(U::m_LUDR_size, sizeof U::m_LUDR_size);
        add(U::m_LDUR_size, sizeof U::m_LDUR_size);
        add(U::m_LUDR_cell_index, sizeof U::m_LUDR_cell_index);
        add(U::m_LDUR_cell_index, sizeof U::m_LDUR_cell_index);
        add(U::m_LUDR_diag, sizeof U::m_LUDR_diag);
        add(U::m_LDUR_diag, sizeof U::m_LDUR_diag);
        return v;
    }
};

// Compares whole arrays, including entries past the current board's last cell, where leftovers of
// a larger board would lie. A mismatch reports just the field's name.
#define EXPECT_SAME_ARRAY(a, b, field) EXPECT_EQ(std::memcmp((a).field, (b).field, sizeof((a).field)), 0) << #field

// Uses EXPECT throughout, so one run names all the fields that differ. A table added to the build
// is covered only once it is listed here or, for static ones, in Snapshot.
void expectSame(const Snapshot& a, const Snapshot& b)
{
    EXPECT_EQ(a.statics, b.statics);
    EXPECT_TRUE(a.fileCells == b.fileCells);
    const Board128 &x = *a.board, &y = *b.board;
    EXPECT_EQ(x.m_rows, y.m_rows);
    EXPECT_EQ(x.m_cols, y.m_cols);
    EXPECT_EQ(x.m_rankMask, y.m_rankMask);
    EXPECT_EQ(x.m_fileMagicExact, y.m_fileMagicExact);
    EXPECT_SAME_ARRAY(x, y, m_cannonFile);
    EXPECT_SAME_ARRAY(x, y, m_rookFile);
    EXPECT_SAME_ARRAY(x, y, m_cleanFile);
    EXPECT_SAME_ARRAY(x, y, m_cannonRank);
    EXPECT_SAME_ARRAY(x, y, m_rookRank);
    EXPECT_SAME_ARRAY(x, y, m_cleanRank);
    EXPECT_SAME_ARRAY(x, y, m_cell);
    EXPECT_SAME_ARRAY(x, y, m_rowBits);
    EXPECT_SAME_ARRAY(x, y, m_colBits);
    EXPECT_SAME_ARRAY(x, y, m_crossBits);
    EXPECT_SAME_ARRAY(x, y, m_horseBits);
    EXPECT_SAME_ARRAY(x, y, m_nextRowBits);
    EXPECT_SAME_ARRAY(x, y, m_prevRowBits);
    EXPECT_SAME_ARRAY(x, y, m_fileAfterBits);
    EXPECT_SAME_ARRAY(x, y, m_fileBeforeBits);
    EXPECT_SAME_ARRAY(x, y, m_silverNextBits);
    EXPECT_SAME_ARRAY(x, y, m_silverPrevBits);
    EXPECT_SAME_ARRAY(x, y, m_goldNextBits);
    EXPECT_SAME_ARRAY(x, y, m_goldPrevBits);
    EXPECT_SAME_ARRAY(x, y, m_knightNextBits);
    EXPECT_SAME_ARRAY(x, y, m_knightPrevBits);
    EXPECT_SAME_ARRAY(x, y, m_diagNextBits);
    EXPECT_SAME_ARRAY(x, y, m_diagPrevBits);
    EXPECT_SAME_ARRAY(x, y, m_sideBits);
    EXPECT_SAME_ARRAY(x, y, m_verticalBits);
    EXPECT_SAME_ARRAY(x, y, m_rowOf);
    EXPECT_SAME_ARRAY(x, y, m_colOf);
    EXPECT_SAME_ARRAY(x, y, m_fileMagic);
    EXPECT_SAME_ARRAY(x, y, m_diagRays);
    EXPECT_EQ(x.m_edgeBits, y.m_edgeBits);
    EXPECT_EQ(x.m_notFirstColBits, y.m_notFirstColBits);
    EXPECT_EQ(x.m_notLastColBits, y.m_notLastColBits);
    EXPECT_EQ(x.m_notLastRowBits, y.m_notLastRowBits);
    EXPECT_EQ(x.m_leftHalfBits, y.m_leftHalfBits);
    EXPECT_EQ(x.m_rightHalfBits, y.m_rightHalfBits);
}

}  // namespace

// Each geometry's tables are the same whichever geometry came before.
TEST(Board128, GeometrySwitchLeavesNoStaleEntries)
{
    for (const Geometry& g : kAll) {
        SCOPED_TRACE(g.name);
        use(g);
        // Must follow use(g), since it copies the shared board as it stands. With five geometries,
        // the loops below try 20 ordered pairs.
        const Snapshot first;
        for (const Geometry& other : kAll) {
            // Compares pointers, which works because copies of a Geometry share the same name
            // literal.
            if (other.name == g.name)
                continue;
            SCOPED_TRACE(other.name);
            use(other);
            use(g);
            expectSame(first, Snapshot());
        }
    }
    // And nothing of the larger board lies beyond the smaller one.
    use(kTenByTen);
    use(kShogi);
    // The 10x10 board uses cells up to 99 and this one ends at 80, so stale sets would show
    // between 81 and 99.
    for (int k = 81; k < 128; ++k) {
        EXPECT_TRUE(Board128::me.m_diagNextBits[k].isEmpty());
        EXPECT_TRUE(Board128::me.m_diagPrevBits[k].isEmpty());
        EXPECT_TRUE(u128Integer::m_kingBits[k].isEmpty());
    }
    // The second check looks inside the used entries: none of their sets may hold a cell outside
    // the 81 on the board.
    const u128Integer board = toSet(Cells(81, true));
    for (int k = 0; k < 81; ++k) {
        EXPECT_EQ(Board128::me.m_diagNextBits[k].andNot(board), u128Integer());
        EXPECT_EQ(Board128::me.m_diagPrevBits[k].andNot(board), u128Integer());
    }
}

// ---- u128Integer ---------------------------------------------------------------------

TEST(U128Integer, CellBitsAndDiagonalNumbers)
{
    use(kXiangqi);
    // The bit number starts again at the split: cell 45 is bit 0 of the high word, and cell 89 is
    // bit 89 - 45 = 44.
    EXPECT_EQ(u128Integer::BITS[44], u64(1) << 44);
    EXPECT_EQ(u128Integer::BITS[45], u64(1));
    EXPECT_EQ(u128Integer::BITS[89], u64(1) << 44);
    // The constructor takes the low word first, then the high one.
    EXPECT_EQ(u128Integer::cell(45), u128Integer(0, 1));
    EXPECT_EQ(u128Integer::m_LUDR_index[0], 0);
    EXPECT_EQ(u128Integer::m_LDUR_index[0], 8);
    EXPECT_EQ(u128Integer::m_LUDR_index[81], 17);
    EXPECT_EQ(u128Integer::m_LDUR_index[81], 9);
    // Ten rows and nine columns give 10 + 9 - 1 = 18 diagonals each way, numbered 0 to 17.
    EXPECT_EQ(u128Integer::s_diags, 18);
    EXPECT_EQ(u128Integer::m_LUDR_diag[0], setOf({0, 10, 20, 30, 40, 50, 60, 70, 80}));
}

TEST(U128Integer, DiagonalListsMatchTheirCells)
{
    for (const Geometry& g : kAll) {
        SCOPED_TRACE(g.name);
        use(g);
        using U = u128Integer;
        for (int k = 0; k < g.rows * g.cols; ++k) {
            const int r = k / g.cols, c = k % g.cols;
            // Cells on the same down-right (down-left) diagonal, in increasing order.
            std::vector<int> ludr, ldur;
            // Row minus column is constant on a down-right diagonal, row plus column on a
            // down-left one. On the 10x9 board cell 19 has difference 1, so its list is 9, 19, 29
            // and so on to 89.
            for (int j = 0; j < g.rows * g.cols; ++j) {
                if (j / g.cols - j % g.cols == r - c)
                    ludr.push_back(j);
                if (j / g.cols + j % g.cols == r + c)
                    ldur.push_back(j);
            }
            const int a = U::m_LUDR_index[k], b = U::m_LDUR_index[k];
            ASSERT_EQ(U::m_LUDR_size[a], int(ludr.size()));
            ASSERT_EQ(U::m_LDUR_size[b], int(ldur.size()));
            ASSERT_EQ(std::vector<int>(U::m_diag_LUDR[a], U::m_diag_LUDR[a] + ludr.size()), ludr);
            ASSERT_EQ(std::vector<int>(U::m_diag_LDUR[b], U::m_diag_LDUR[b] + ldur.size()), ldur);
            // The lists end with -1, so a loop can walk one without knowing its size.
            ASSERT_EQ(U::m_diag_LUDR[a][ludr.size()], -1);
            ASSERT_EQ(U::m_diag_LDUR[b][ldur.size()], -1);
            // The cell index is the cell's position within its diagonal's list, so looking it up
            // there must lead back to k.
            ASSERT_EQ(U::m_diag_LUDR[a][U::m_LUDR_cell_index[k]], k);
            ASSERT_EQ(U::m_diag_LDUR[b][U::m_LDUR_cell_index[k]], k);
            // As k runs over the board, each cell is found in its own diagonal's set; with the
            // equal count below, the set can hold no others.
            ASSERT_TRUE(U::m_LUDR_diag[a].has(k));
            ASSERT_TRUE(U::m_LDUR_diag[b].has(k));
            ASSERT_EQ(U::m_LUDR_diag[a].count(), int(ludr.size()));
            ASSERT_EQ(U::m_LDUR_diag[b].count(), int(ldur.size()));
        }
    }
}

TEST(U128Integer, ShiftsEqualNaiveCellMoves)
{
    std::mt19937_64 rng(5);
    for (const Geometry& g : kAll) {
        SCOPED_TRACE(g.name);
        use(g);
        const int n = g.rows * g.cols;
        for (int trial = 0; trial < 200; ++trial) {
            const Cells cells = randomCells(rng, n, 5 + trial % 95);
            const u128Integer s = toSet(cells);
            // Runs up to n itself, where every cell must be shifted out, and so passes through
            // amounts below, at and above the word split.
            for (int by = 0; by <= n; ++by) {
                Cells right(n), left(n);
                for (int k = 0; k < n; ++k) {
                    if (cells[k] && k - by >= 0)
                        right[k - by] = true;
                    if (cells[k] && k + by < n)
                        left[k + by] = true;
                }
                // Both shifts work in place, so each gets its own copy of s.
                u128Integer r = s, l = s;
                r.rightShift(by);
                l.leftShift(by);
                ASSERT_EQ(r, toSet(right)) << "right by " << by;
                ASSERT_EQ(l, toSet(left)) << "left by " << by;
                // The 64 cells from cell "by" upward as one word; from cell 0 only the low word.
                u64 word = 0;
                // Shift 0 ends at the split rather than at 64 cells. On the 10x9 board, 0 covers
                // cells 0 to 44, 1 covers 1 to 64, and 50 covers 50 to 89.
                const int end = by == 0 ? std::min(n, g.bitSize) : std::min(n, by + 64);
                for (int k = by; k < end; ++k)
                    if (cells[k])
                        word |= u64(1) << (k - by);
                ASSERT_EQ(s.rightShortShift(by), word) << "short shift by " << by;
            }
        }
    }
    use(kXiangqi);
    // These steps cross the split: by 1 from the high word's first bit to the low word's last and
    // back, then by 46, more than the 45 cells of a word.
    u128Integer s = setOf({45});
    s.rightShift(1);
    EXPECT_EQ(s, setOf({44}));
    s.leftShift(1);
    EXPECT_EQ(s, setOf({45}));
    s = setOf({89});
    s.rightShift(46);
    EXPECT_EQ(s, setOf({43}));
    s = setOf({0});
    s.leftShift(46);
    EXPECT_EQ(s, setOf({46}));
}

TEST(U128Integer, TextForms)
{
    use(kXiangqi);
    u128Integer s = setOf({0, 7, 44, 45, 89});
    const std::string text = s.to_string();
    // Ninety digits and one line break after the low word's 45, so cell 45 is character 46 of the
    // text.
    EXPECT_EQ(text.size(), 91u);
    EXPECT_EQ(text[45], '\n');
    EXPECT_EQ(text.substr(0, 8), "10000001");
    u128Integer back;
    back.fromString(text);
    EXPECT_EQ(back, s);

    std::ostringstream os;
    // The number format flags of the stream must not change how a set is written.
    os << std::hex << std::showbase << s;
    EXPECT_EQ(os.str(), text);

    // Characters other than 0 and 1 are skipped and take up no cell, so the digits here are 1, 0,
    // 1. The former content of back is replaced.
    back.fromString("1\n01");
    EXPECT_EQ(back, setOf({0, 2}));
    back.fromString("x1y");
    EXPECT_EQ(back, setOf({0}));
    back.fromString(std::string(200, '1'));  // digits past the two words' cells are ignored
    EXPECT_EQ(back.count(), 90);

    // Wrapped in std::string so that texts are compared, not pointers. The last argument chooses
    // the row order: false prints the last row first, true row 0 first.
    EXPECT_EQ(std::string(setOf({0}).to_string(2, 3, false)), "000\n100\n");
    EXPECT_EQ(std::string(setOf({0}).to_string(2, 3, true)), "100\n000\n");
    EXPECT_EQ(std::string(setOf({0}).to_string(0, 3, true)), "");
    // A printed row takes nine digits and a line break, so row 9, column 8 is at 9 x 10 + 8.
    EXPECT_EQ(std::string(setOf({89}).to_string(10, 9, true)).substr(9 * 10 + 8, 2), "1\n");

    EXPECT_EQ(std::string(u128Integer::to_string(u64(1) << 5, 2, 4)), "0000\n0100\n");
    const std::string grid = u128Integer::to_string(u64(1) << 63, 9, 9);  // stops after cell 63
    // Seven full rows of ten characters hold cells 0 to 62; then come cell 63 and a closing line
    // break, 72 in all.
    EXPECT_EQ(grid.size(), 7u * 10 + 1 + 1);
    EXPECT_EQ(grid.substr(70), "1\n");

    u64 w = 0;
    // The digits 0, 1, 1 set bits 1 and 2, which is 6. In the next call the digit after bit 63 is
    // ignored.
    u128Integer::u64FromString(w, "0 1 a 1");
    EXPECT_EQ(w, 6u);
    u128Integer::u64FromString(w, (std::string(63, '0') + "11").c_str());
    EXPECT_EQ(w, u64(1) << 63);
}

TEST(U128Integer, TextBuffersArePerThread)
{
    use(kXiangqi);
    // The pointer is kept, not copied, so a buffer shared between threads would show the other
    // thread's text below.
    const char* mine = setOf({1}).to_string();
    std::string theirs;
    const char* theirPointer = nullptr;
    std::thread t([&] {
        theirPointer = setOf({2}).to_string();
        // Copied inside the thread because its buffer ends with it; after the join the pointer is
        // compared but not read.
        theirs = theirPointer;
    });
    t.join();
    EXPECT_NE(mine, theirPointer);
    EXPECT_EQ(std::string(mine).substr(0, 3), "010");
    EXPECT_EQ(theirs.substr(0, 3), "001");
}

TEST(U128Integer, BitsOfWordArrays)
{
    // These helpers split at 64 whatever the board geometry: bit 70 is word 1, bit 6, so with bit
    // 64 the word reads 0x41, and bit 191 is the top bit of word 2.
    u64 words[3] = {};
    zu::setBit(words, 64);
    EXPECT_EQ(words[0], 0u);
    EXPECT_EQ(words[1], 1u);
    zu::setBit(words, 70);
    zu::setBit(words, 3);
    zu::setBit(words, 191);
    // getBit() gives 1 for a set bit, not the masked word.
    EXPECT_EQ(zu::getBit(words, 70), 1);
    EXPECT_EQ(words[1], 0x41u);
    EXPECT_EQ(zu::getBit(words, 3), 1);
    EXPECT_EQ(zu::getBit(words, 4), 0);
    EXPECT_EQ(zu::getBit(words, 191), 1);
    EXPECT_EQ(words[2], u64(1) << 63);
}
