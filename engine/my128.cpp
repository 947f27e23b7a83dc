/*
 * Holds boards of up to 128 cells as two-word bit sets and precomputes, for one geometry at a
 * time, the tables that turn an occupancy into moves. Board128::setSize stores a geometry and
 * Board128::init builds from it: first the per-cell bits, word masks and diagonals of u128Integer,
 * then the neighbour sets and line tables, and last the column multipliers, which are tested
 * against the finished tables. The geometry is static and shared, so a set filled under one
 * geometry may name other cells after a switch.
 */
#include "engine/my128.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <ostream>

namespace zu {

// ---- u128Integer statics --------------------------------------------------------------

namespace {
struct Bits64 {
    u64 v[64];
};
constexpr Bits64 bits64()
{
    Bits64 b{};
    for (int i = 0; i < 64; ++i)
        b.v[i] = u64(1) << i;
    return b;
}
// Computed at compile time, so u64FromString works even before setup() has filled BITS64.
constexpr Bits64 kBits64 = bits64();

// Text forms share one buffer per thread.
std::string& textBuffer()
{
    thread_local std::string buffer;
    buffer.clear();
    return buffer;
}

// Cell k of a set under the geometry in force, without the per-cell tables.
bool hasCell(const u128Integer& s, int k)
{
    // BITS is all zero until the first init, so has() would find nothing then; plain shifts work
    // from the start. The tests against 64 keep the shift defined when a caller's grid is larger
    // than the two words.
    if (k < u128Integer::s_BitSize)
        return k < 64 && (s.m_lo >> k & 1);
    const int b = k - u128Integer::s_BitSize;
    return b < 64 && (s.m_hi >> b & 1);
}
}  // namespace

// With these defaults the shifts treat a set as a plain 128-bit number before any init. set() and
// has() do need init, because BITS starts out as zeros.
int u128Integer::s_BitSize = 64;
int u128Integer::s_rows = 0;
int u128Integer::s_cols = 0;
int u128Integer::s_diags = 0;
u64 u128Integer::s_unusedLowBit = 0;
u64 u128Integer::s_usedLowBit = ~u64(0);
u64 u128Integer::s_unusedHiBit = 0;
u64 u128Integer::s_usedHiBit = ~u64(0);
u64 u128Integer::m_fMaskHI = 0;

u64 u128Integer::BITS[128] = {};
u64 u128Integer::NBITS[128] = {};
u64 u128Integer::BITS64[64] = {};

u128Integer u128Integer::m_orthogonalBits[128];
u128Integer u128Integer::m_diagonalBits[128];
u128Integer u128Integer::m_kingBits[128];

int u128Integer::m_LUDR_index[128] = {};
int u128Integer::m_LDUR_index[128] = {};
int u128Integer::m_diag_LUDR[MAX_128_DIGS][11] = {};
int u128Integer::m_diag_LDUR[MAX_128_DIGS][11] = {};
int u128Integer::m_LUDR_size[MAX_128_DIGS] = {};
int u128Integer::m_LDUR_size[MAX_128_DIGS] = {};
int u128Integer::m_LUDR_cell_index[128] = {};
int u128Integer::m_LDUR_cell_index[128] = {};
u128Integer u128Integer::m_LUDR_diag[MAX_128_DIGS];
u128Integer u128Integer::m_LDUR_diag[MAX_128_DIGS];

void u128Integer::setup() { std::memcpy(BITS64, kBits64.v, sizeof BITS64); }

void u128Integer::init(int bitSize, int rows, int cols)
{
    assert(bitSize >= 1 && bitSize <= 64 && rows >= 1 && cols >= 1);
    assert(rows * cols <= 128 && rows * cols <= 2 * bitSize);

    // Geometry.
    s_BitSize = bitSize;
    s_rows = rows;
    s_cols = cols;
    // BITS64 has to be filled before the masks of unused bits are put together from it below.
    setup();

    // Per-cell bits; the pattern repeats every bitSize cells.
    for (int k = 0, p = 0; k < 128; ++k) {
        // With bitSize 45, cell 50 gets bit 5 of the high word. Cells from 2 x bitSize up repeat
        // the pattern once more: cell 90 would share bit 0 of the high word with cell 45, so
        // callers must stay below that limit.
        BITS[k] = u64(1) << p;
        NBITS[k] = ~BITS[k];
        if (++p == bitSize)
            p = 0;
    }

    // Nothing of an earlier geometry may stay behind.
    std::fill(std::begin(m_LUDR_index), std::end(m_LUDR_index), 0);
    std::fill(std::begin(m_LDUR_index), std::end(m_LDUR_index), 0);
    std::fill(std::begin(m_LUDR_cell_index), std::end(m_LUDR_cell_index), 0);
    std::fill(std::begin(m_LDUR_cell_index), std::end(m_LDUR_cell_index), 0);
    // The lists are walked until -1. Each has 11 slots and takes at most 10 cells, so one
    // terminator is left over.
    std::fill(&m_diag_LUDR[0][0], &m_diag_LUDR[0][0] + MAX_128_DIGS * 11, -1);
    std::fill(&m_diag_LDUR[0][0], &m_diag_LDUR[0][0] + MAX_128_DIGS * 11, -1);
    std::fill(std::begin(m_LUDR_size), std::end(m_LUDR_size), 0);
    std::fill(std::begin(m_LDUR_size), std::end(m_LDUR_size), 0);
    std::fill(std::begin(m_LUDR_diag), std::end(m_LUDR_diag), u128Integer());
    std::fill(std::begin(m_LDUR_diag), std::end(m_LDUR_diag), u128Integer());

    // Down-right diagonal sets.
    s_diags = rows + cols - 1;
    for (int i = 0; i < s_diags; ++i) {
        assert(i < MAX_128_DIGS);
        m_LUDR_diag[i].setLUDRMask(i, rows, cols);
    }

    // Diagonal numbers: 0 .. cols - 1 start in row 0, the rest in column 0; down-left
    // numbers are those of the mirrored cell.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const int k = r * cols + c;
            // On 10 rows by 9 columns, row 3 column 1 gives 8 + 3 - 1 = 10, and setLUDRMask(10)
            // starts at row 2 column 0 and reaches the same cell. The two numberings have to
            // agree.
            m_LUDR_index[k] = c >= r ? c - r : cols - 1 + r - c;
            m_LDUR_index[k] = r + c <= cols - 1 ? cols - 1 - r - c : r + c;
        }
    }

    // Used bits of both words.
    s_unusedLowBit = 0;
    for (int i = bitSize; i < 64; ++i)
        s_unusedLowBit |= BITS64[i];
    s_usedLowBit = ~s_unusedLowBit;
    s_unusedHiBit = 0;
    // On a 9x9 board with 45 low cells the high word uses 36 bits. If the low word holds the whole
    // board, the start is clamped to 0 and the entire high word counts as unused.
    for (int i = std::max(rows * cols - bitSize, 0); i < 64; ++i)
        s_unusedHiBit |= BITS64[i];
    s_usedHiBit = ~s_unusedHiBit;

    // The high word's share of a column index.
    m_fMaskHI = 0;
    // For 10 rows this sets bits 5 to 9. Board128::fileIndex cuts the high word's product down to
    // these, so leftovers of the multiplication cannot disturb the bits of the lower rows.
    for (int k = rows / 2; k < rows; ++k)
        m_fMaskHI |= BITS[k];

    // Diagonal lists in increasing cell order.
    for (int k = 0; k < rows * cols; ++k) {
        // Cells are visited in rising order, which is what keeps every list sorted.
        const int a = m_LUDR_index[k], b = m_LDUR_index[k];
        assert(a < MAX_128_DIGS && b < MAX_128_DIGS && m_LUDR_size[a] < 10 && m_LDUR_size[b] < 10);
        m_diag_LUDR[a][m_LUDR_size[a]++] = k;
        m_diag_LDUR[b][m_LDUR_size[b]++] = k;
    }

    // Positions of the cells in their lists; 9. down-left diagonal sets.
    for (int d = 0; d < s_diags; ++d) {
        for (int j = 0; m_diag_LUDR[d][j] >= 0; ++j)
            m_LUDR_cell_index[m_diag_LUDR[d][j]] = j;
        for (int j = 0; m_diag_LDUR[d][j] >= 0; ++j) {
            const int k = m_diag_LDUR[d][j];
            m_LDUR_cell_index[k] = j;
            m_LDUR_diag[d].set(k);
        }
    }
}

void u128Integer::setLUDRMask(int d, int rows, int cols)
{
    clear();
    // Numbers below cols start in row 0 at column d, the others in column 0: with 9 columns, d =
    // 10 starts at row 2.
    int r = d < cols ? 0 : d - cols + 1;
    int c = d < cols ? d : 0;
    for (; r < rows && c < cols; ++r, ++c) {
        const int i = r * cols + c;
        assert(i < 128);
        set(i);
    }
}

// ---- shifts -----------------------------------------------------------------------------

void u128Integer::rightShift(int n)
{
    // Zero must leave here: further down it would shift by s_BitSize, which is undefined for a
    // 64-bit word when s_BitSize is 64.
    if (n <= 0) {
        if (n < 0)
            leftShift(-n);
        return;
    }
    // operator~ flips whole words and so sets bits outside the board. They are removed first, or
    // the shift would carry them onto real cells.
    const u64 lo = m_lo & s_usedLowBit, hi = m_hi & s_usedHiBit;
    if (n < s_BitSize) {
        // The low bits of the high word drop into the top of the low word. With s_BitSize 45 and n
        // = 9, cell 45 is high bit 0 and moves up by 36 to low bit 36, which is cell 36.
        m_lo = ((lo >> n) | (hi << (s_BitSize - n))) & s_usedLowBit;
        m_hi = hi >> n;
    } else {
        // Only cells of the high word can still land on the board: with s_BitSize 45 and n = 50,
        // cell 50 is high bit 5 and becomes cell 0. Distances of 64 or more would be undefined as
        // a shift and give an empty word.
        const int k = n - s_BitSize;
        m_lo = k < 64 ? (hi >> k) & s_usedLowBit : 0;
        m_hi = 0;
    }
}

void u128Integer::leftShift(int n)
{
    if (n <= 0) {
        if (n < 0)
            rightShift(-n);
        return;
    }
    const u64 lo = m_lo & s_usedLowBit, hi = m_hi & s_usedHiBit;
    if (n < s_BitSize) {
        // With s_BitSize 45 and n = 9, cell 40 leaves the low word and arrives as 40 - 36 = high
        // bit 4, cell 49. The mask drops whatever passes the last cell of the high word.
        m_hi = ((hi << n) | (lo >> (s_BitSize - n))) & s_usedHiBit;
        m_lo = (lo << n) & s_usedLowBit;
    } else {
        const int k = n - s_BitSize;
        m_hi = k < 64 ? (lo << k) & s_usedHiBit : 0;
        m_lo = 0;
    }
}

u64 u128Integer::rightShortShift(int n) const
{
    if (n <= 0)
        return m_lo;
    if (n >= s_BitSize) {
        const int k = n - s_BitSize;
        return k < 64 ? m_hi >> k : 0;
    }
    return (m_lo >> n) | (m_hi << (s_BitSize - n));
}

// ---- text forms -----------------------------------------------------------------------

const char* u128Integer::to_string() const
{
    std::string& t = textBuffer();
    const int n = std::min(s_BitSize, 64);
    for (int i = 0; i < n; ++i)
        t += (m_lo >> i & 1) ? '1' : '0';
    t += '\n';
    for (int i = 0; i < n; ++i)
        t += (m_hi >> i & 1) ? '1' : '0';
    return t.c_str();
}

const char* u128Integer::to_string(int rows, int cols, bool topDown) const
{
    std::string& t = textBuffer();
    for (int i = 0; i < rows; ++i) {
        // Without topDown the last row is printed first, so row 0 ends up at the bottom.
        const int r = topDown ? i : rows - 1 - i;
        for (int c = 0; c < cols; ++c)
            t += hasCell(*this, r * cols + c) ? '1' : '0';
        t += '\n';
    }
    return t.c_str();
}

const char* u128Integer::to_string(u64 value, int rows, int cols)
{
    std::string& t = textBuffer();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const int k = r * cols + c;
            t += (value & MY_BITSET[k]) ? '1' : '0';
            // The value has 64 bits, so output ends at cell 63 even in mid-row: a 10x9 grid stops
            // after one digit of row 7.
            if (k == 63) {
                t += '\n';
                return t.c_str();
            }
        }
        t += '\n';
    }
    return t.c_str();
}

void u128Integer::u64FromString(u64& out, const char* text)
{
    out = 0;
    if (!text)
        return;
    // Only the digits advance the position, so "10 1" sets bits 0 and 2 and gives 5. Ones past the
    // end still count but set nothing.
    for (int pos = 0; *text; ++text) {
        if (*text == '1' && pos < 64)
            out |= kBits64.v[pos];
        if (*text == '0' || *text == '1')
            ++pos;
    }
}

void u128Integer::fromString(const char* text)
{
    clear();
    if (!text)
        return;
    // The limit is the capacity of the words, not the board: on 9x9 with 45 low cells, positions
    // 81 to 89 are accepted too and land in unused bits.
    const int cells = std::min(2 * s_BitSize, 128);  // what the two words hold
    for (int pos = 0; *text; ++text) {
        if (*text == '1' && pos < cells) {
            if (pos < s_BitSize)
                m_lo |= u64(1) << pos;
            else
                m_hi |= u64(1) << (pos - s_BitSize);
        }
        if (*text == '0' || *text == '1')
            ++pos;
    }
}

std::ostream& operator<<(std::ostream& os, const u128Integer& s) { return os << s.to_string(); }

// ---- Board128 -------------------------------------------------------------------------

Board128 Board128::me;
u128Integer Board128::s_fileCells[10][2048];

bool Board128::setSize(int bitSize, int rows, int cols)
{
    if (rows == m_rows && cols == m_cols && bitSize == m_bitSize)  // the stored one, built or not
        return false;
    // The low word holds whole rows; lines have at most 11 cells, at most 10 columns.
    assert(cols >= 1 && cols <= 10 && rows >= 1 && rows <= 11);
    // lineMove reads a whole row out of a single word, so no row may be split between the two.
    // With 9 columns, 45 low cells make 5 low rows.
    assert(bitSize >= cols && bitSize <= 64 && bitSize % cols == 0);
    assert(rows * cols <= 128 && rows * cols <= 2 * bitSize);
    m_rows = rows;
    m_cols = cols;
    m_bitSize = bitSize;
    m_maxSize = std::max(rows, cols);
    m_lowRows = bitSize / cols;
    // Until init() runs, the tables still describe the earlier geometry, though the stored sizes
    // are already new.
    m_built = false;
    return true;
}

namespace {
// Rook includes the first occupied cell, Clean stops before it, and Cannon jumps it to take the
// next occupied one. From position 0 with cells 3 and 6 occupied, Rook gives cells 1 to 3, Clean 1
// and 2, Cannon 1, 2 and 6.
enum class Reach { Rook, Clean, Cannon };

// Reach pattern from position i along a line of len positions, occupancy pattern p.
std::uint16_t walk(int i, unsigned p, int len, Reach kind)
{
    // init() runs positions up to the longer side for both line directions, so on a 10x9 board
    // position 9 does not exist in a row and gets an empty reach.
    if (i >= len)
        return 0;
    unsigned out = 0;
    for (int step : {1, -1}) {
        // The screen belongs to one direction and is forgotten when the walk turns round. The bit
        // at position i itself is never looked at.
        bool screen = false;
        for (int q = i + step; q >= 0 && q < len; q += step) {
            const bool occupied = p >> q & 1;
            if (kind == Reach::Cannon) {
                if (!screen) {
                    if (occupied)
                        screen = true;
                    else
                        out |= 1u << q;
                } else if (occupied) {
                    // Beyond the screen empty cells are passed over without being added. Whose
                    // piece is hit is not decided here; cannonMove filters with its targets.
                    out |= 1u << q;
                    break;
                }
                continue;
            }
            if (occupied) {
                if (kind == Reach::Rook)
                    out |= 1u << q;
                break;
            }
            out |= 1u << q;
        }
    }
    return std::uint16_t(out);
}
}  // namespace

void Board128::init()
{
    if (m_built || m_rows == 0)  // built already, or no geometry yet
        return;
    m_built = true;

    // Geometry of the sets.
    u128Integer::init(m_bitSize, m_rows, m_cols);
    const int rows = m_rows, cols = m_cols;
    m_maxSize = std::max(rows, cols);

    // Start from empty tables.
    for (Line* t : {&m_cannonFile, &m_rookFile, &m_cleanFile, &m_cannonRank, &m_rookRank, &m_cleanRank})
        std::memset(*t, 0, sizeof(Line));
    std::fill(&s_fileCells[0][0], &s_fileCells[0][0] + 10 * 2048, u128Integer());
    std::fill(&m_cell[0][0], &m_cell[0][0] + 16 * 16, 0);
    for (u128Integer* t : {m_rowBits, m_colBits})
        std::fill(t, t + 16, u128Integer());
    // The later loops only add bits, so leftovers would survive as false moves. The three
    // u128Integer tables are included because u128Integer::init does not touch them.
    for (u128Integer* t : {m_crossBits, m_horseBits, m_nextRowBits, m_prevRowBits, m_fileAfterBits, m_fileBeforeBits,
                           m_silverNextBits, m_silverPrevBits, m_goldNextBits, m_goldPrevBits, m_knightNextBits,
                           m_knightPrevBits, m_diagNextBits, m_diagPrevBits, m_sideBits, m_verticalBits,
                           u128Integer::m_orthogonalBits, u128Integer::m_diagonalBits, u128Integer::m_kingBits})
        std::fill(t, t + 128, u128Integer());
    std::fill(&m_diagRays[0][0], &m_diagRays[0][0] + 128 * 4, u128Integer());
    m_edgeBits = m_leftHalfBits = m_rightHalfBits = u128Integer();
    std::fill(std::begin(m_rowOf), std::end(m_rowOf), 0);
    std::fill(std::begin(m_colOf), std::end(m_colOf), 0);

    // Cells, rows, halves.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const int k = r * cols + c;
            m_cell[r][c] = k;
            // With an odd number of columns the middle one goes to the right half: of 9 columns, 0
            // to 3 are left and 4 to 8 right.
            m_rowBits[r].set(k);
            (c < cols / 2 ? m_leftHalfBits : m_rightHalfBits).set(k);
            m_rowOf[k] = r;
            m_colOf[k] = c;
        }
    }

    // Columns and the column-to-cells table.
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r)
            m_colBits[c].set(m_cell[r][c]);
        // Pattern bits from rows upward are ignored. On 9 columns, column 2 with pattern 5 gives
        // cells 2 and 20. lineMove uses this to turn a reach into cells, and chooseFileMagics
        // takes its test occupancies from it.
        for (unsigned p = 0; p < 2048; ++p)
            for (int r = 0; r < rows; ++r)
                if (p >> r & 1)
                    s_fileCells[c][p].set(m_cell[r][c]);
    }

    // Per-cell sets; off-board neighbours are left out.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const int k = m_cell[r][c];
            // Checking row and column separately stops wrapping: on 9 columns, cell 8 plus one
            // would otherwise be the first cell of the next row.
            auto add = [&](u128Integer& set, int dr, int dc) {
                const int rr = r + dr, cc = c + dc;
                if (rr >= 0 && rr < rows && cc >= 0 && cc < cols)
                    set.set(m_cell[rr][cc]);
            };
            // The cell itself is part of its cross.
            m_crossBits[k] = m_rowBits[r] | m_colBits[c];
            if (r == 0 || r == rows - 1 || c == 0 || c == cols - 1)
                m_edgeBits.set(k);
            static constexpr int kLeaps[8][2] = {{1, 2}, {1, -2}, {-1, 2}, {-1, -2},
                                                 {2, 1}, {2, -1}, {-2, 1}, {-2, -1}};
            for (const auto& leap : kLeaps)
                add(m_horseBits[k], leap[0], leap[1]);
            add(m_nextRowBits[k], 1, 0);
            add(m_prevRowBits[k], -1, 0);
            for (int rr = r + 1; rr < rows; ++rr)
                m_fileAfterBits[k].set(m_cell[rr][c]);
            for (int rr = 0; rr < r; ++rr)
                m_fileBeforeBits[k].set(m_cell[rr][c]);
            for (int dc = -1; dc <= 1; ++dc) {
                add(m_silverNextBits[k], 1, dc);
                add(m_silverPrevBits[k], -1, dc);
            }
            // Here dc also serves as a row offset, in the vertical and orthogonal sets. "Next"
            // means toward higher rows and "Prev" toward lower ones.
            for (int dc : {-1, 1}) {
                add(m_silverNextBits[k], -1, dc);
                add(m_silverPrevBits[k], 1, dc);
                add(m_goldNextBits[k], 1, dc);
                add(m_goldPrevBits[k], -1, dc);
                add(m_knightNextBits[k], 2, dc);
                add(m_knightPrevBits[k], -2, dc);
                add(m_diagNextBits[k], 1, dc);
                add(m_diagPrevBits[k], -1, dc);
                add(m_sideBits[k], 0, dc);
                add(m_verticalBits[k], dc, 0);
                add(u128Integer::m_orthogonalBits[k], 0, dc);
                add(u128Integer::m_orthogonalBits[k], dc, 0);
                add(u128Integer::m_diagonalBits[k], 1, dc);
                add(u128Integer::m_diagonalBits[k], -1, dc);
            }
            // The order is fixed by diagonalReach, which takes the lowest blocker on rays 0 and 1
            // and the highest on rays 2 and 3.
            static constexpr int kDiagonals[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
            for (int d = 0; d < 4; ++d)
                for (int rr = r + kDiagonals[d][0], cc = c + kDiagonals[d][1];
                     rr >= 0 && rr < rows && cc >= 0 && cc < cols; rr += kDiagonals[d][0], cc += kDiagonals[d][1])
                    m_diagRays[k][d].set(m_cell[rr][cc]);
            // Placed after the loop over dc, because the orthogonal set of this cell is complete
            // only then.
            m_goldNextBits[k] |= u128Integer::m_orthogonalBits[k];
            m_goldPrevBits[k] |= u128Integer::m_orthogonalBits[k];
            u128Integer::m_kingBits[k] = u128Integer::m_orthogonalBits[k] | u128Integer::m_diagonalBits[k];
        }
    }

    // Line tables: rank tables walk rows of cols cells, file tables columns of rows cells.
    for (int i = 0; i < m_maxSize; ++i) {
        // All 2048 patterns are filled even for shorter lines; walk() ignores bits beyond the
        // line's end.
        for (unsigned p = 0; p < 2048; ++p) {
            m_rookRank[i][p] = walk(i, p, cols, Reach::Rook);
            m_cleanRank[i][p] = walk(i, p, cols, Reach::Clean);
            m_cannonRank[i][p] = walk(i, p, cols, Reach::Cannon);
            m_rookFile[i][p] = walk(i, p, rows, Reach::Rook);
            m_cleanFile[i][p] = walk(i, p, rows, Reach::Clean);
            m_cannonFile[i][p] = walk(i, p, rows, Reach::Cannon);
        }
    }

    // Row mask and edge complements.
    m_rankMask = m_rowBits[0].m_lo;
    // These complements also have the bits outside the board set, so they serve for masking a set,
    // not for counting cells.
    m_notFirstColBits = ~m_colBits[0];
    m_notLastColBits = ~m_colBits[cols - 1];
    m_notLastRowBits = ~m_rowBits[rows - 1];

    // Has to come last, since the check reads the column sets and the column-to-cells table.
    chooseFileMagics();
}

// The 10x10 board has multipliers of its own; the others use the 9-column ones. Either
// set is checked against every occupancy of every column, and a geometry it does not fit
// reads its columns cell by cell instead.
void Board128::chooseFileMagics()
{
    const bool tenByTen = u128Integer::s_rows == 10 && u128Integer::s_cols == 10;
    std::fill(std::begin(m_fileMagic), std::end(m_fileMagic), 0);
    std::fill(std::begin(m_fileShiftLo), std::end(m_fileShiftLo), 0);
    std::fill(std::begin(m_fileShiftHi), std::end(m_fileShiftHi), 0);
    for (int c = 0; c < m_cols; ++c) {
        m_fileMagic[c] = tenByTen ? u128Integer::MAGIC_VH10x10[c] : u128Integer::MAGIC_VH9x10[c];
        m_fileShiftLo[c] = tenByTen ? u128Integer::shift_10x10_lo[c] : 56;
        m_fileShiftHi[c] = tenByTen ? u128Integer::shift_10x10_hi[c] : 51;
    }
    // Set before the test on purpose: while it is false, fileIndex reads cell by cell, and the
    // multipliers would never be tried.
    m_fileMagicExact = true;
    for (int c = 0; c < m_cols && m_fileMagicExact; ++c) {
        for (unsigned p = 0; p < (1u << m_rows); ++p) {
            // A board of 10 columns but not 10 rows always fails here: its column 9 has multiplier
            // 0, so pattern 1 comes back as 0.
            if (fileIndex(s_fileCells[c][p], c) != p) {
                m_fileMagicExact = false;
                break;
            }
        }
    }
}

unsigned Board128::fileIndexByCells(const u128Integer& occupied, int c) const
{
    unsigned p = 0;
    // Occupied cells in rows 0 and 2 give 1 + 4 = 5, the index the multipliers would produce.
    for (int r = 0; r < m_rows; ++r)
        if (occupied.has(m_cell[r][c]))
            p |= 1u << r;
    return p;
}

void Board128::shift(u128Integer& s, int direction) const
{
    // Cells whose step would wrap into a neighbouring row are removed before the shift, as
    // afterwards they look like ordinary cells. On 9 columns, direction 3 would turn cell 8 into
    // cell 9. Direction 0 needs no mask, because row 0 falls off the low end.
    const int cols = m_cols;
    switch (direction) {
    case 0:
        s.rightShift(cols);
        break;
    case 1:
        s &= m_notLastRowBits;
        s.leftShift(cols);
        break;
    case 2:
        s &= m_notFirstColBits;
        s.rightShift(1);
        break;
    case 3:
        s &= m_notLastColBits;
        s.leftShift(1);
        break;
    case 4:
        s &= m_notFirstColBits;
        s.rightShift(cols + 1);
        break;
    case 5:
        s &= m_notLastColBits;
        s.leftShift(cols + 1);
        break;
    case 6:
        // Without this, the last cell of row 0 would move by cols - 1 to cell 0 instead of leaving
        // the board.
        s &= m_notLastColBits;
        s.rightShift(cols - 1);
        break;
    case 7:
        s &= m_notFirstColBits;
        s.leftShift(cols - 1);
        break;
    default:
        break;
    }
}

}  // namespace zu
