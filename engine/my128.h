// Cell sets of boards of up to 128 cells in two 64-bit words, and the move tables of one
// board geometry on them (xiangqi 10x9, shogi 9x9, 10x10 checkers and others).
//
// Cells are numbered row by row, cell = row x cols + column. The low word holds whole
// rows: cells 0 to s_BitSize - 1 are its bits 0 up; the high word holds the rest. The
// geometry is program-wide: it belongs to the board that was set up last (Board128).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/my64.h"

namespace zu {

constexpr int MAX_128_DIGS = 20;  // diagonals per direction: rows + cols - 1

class u128Integer {
public:
    u64 m_lo = 0;  // cells 0 .. s_BitSize - 1
    u64 m_hi = 0;  // cells s_BitSize and up

    constexpr u128Integer() = default;
    constexpr u128Integer(u64 lo, u64 hi) : m_lo(lo), m_hi(hi) {}

    // ---- geometry (static) -----------------------------------------------------------
    static int s_BitSize;  // cells in the low word; 64 until the first set-up
    static int s_rows, s_cols;
    static int s_diags;  // diagonals in each direction
    static u64 s_unusedLowBit, s_usedLowBit;
    static u64 s_unusedHiBit, s_usedHiBit;
    static u64 m_fMaskHI;  // the high word's part of a column-occupancy index

    static u64 BITS[128];   // per cell: its bit in its own word
    static u64 NBITS[128];  // complement of BITS
    static u64 BITS64[64];  // 1 << i

    static u128Integer m_orthogonalBits[128];  // filled by Board128
    static u128Integer m_diagonalBits[128];
    static u128Integer m_kingBits[128];

    // Down-right diagonals grow row and column together, down-left ones grow the row as
    // the column falls. Lists hold a diagonal's cells in increasing order, ended by -1.
    static int m_LUDR_index[128];
    static int m_LDUR_index[128];
    static int m_diag_LUDR[MAX_128_DIGS][11];
    static int m_diag_LDUR[MAX_128_DIGS][11];
    static int m_LUDR_size[MAX_128_DIGS];
    static int m_LDUR_size[MAX_128_DIGS];
    static int m_LUDR_cell_index[128];
    static int m_LDUR_cell_index[128];
    static u128Integer m_LUDR_diag[MAX_128_DIGS];
    static u128Integer m_LDUR_diag[MAX_128_DIGS];

    // Multipliers that gather a column's cells into its occupancy pattern (bit k = row k).
    static constexpr u64 MAGIC_VH9x10[10] = {
        0x0101010101010100ULL, 0x8080808080808000ULL,
        0x4040404040404000ULL, 0x0020202020202020ULL,
        0x0010101010101010ULL, 0x0808080808080000ULL,
        0x1004040404040000ULL, 0x0402020202020000ULL,
        0x0101010101010100ULL, 0,
    };
    static constexpr u64 MAGIC_VH10x10[10] = {
        0x0040201008040000ULL, 0x0040201008040000ULL, 0x0040201008040000ULL, 0x0040201008040000ULL,
        0x0040201008040000ULL, 0x0040201008040000ULL, 0x0020100804020000ULL, 0x0402010080422000ULL,
        0x0201008040211000ULL, 0x0804020100844000ULL,
    };
    static constexpr int shift_10x10_lo[10] = {54, 55, 56, 57, 58, 59, 59, 56, 56, 59};
    static constexpr int shift_10x10_hi[10] = {49, 50, 51, 52, 53, 54, 54, 51, 51, 54};

    // Sets the geometry and builds the tables above except the three neighbour tables.
    // Called by Board128::init when the geometry changes.
    static void init(int bitSize, int rows, int cols);
    static void setup();  // fills BITS64
    void setLUDRMask(int d, int rows, int cols);

    // ---- cells -------------------------------------------------------------------------
    bool has(int cell) const { return (cell < s_BitSize ? m_lo : m_hi) & BITS[cell]; }
    void set(int cell) { (cell < s_BitSize ? m_lo : m_hi) |= BITS[cell]; }
    void reset(int cell) { (cell < s_BitSize ? m_lo : m_hi) &= NBITS[cell]; }
    static u128Integer cell(int k) { return k < s_BitSize ? u128Integer(BITS[k], 0) : u128Integer(0, BITS[k]); }

    bool isEmpty() const { return (m_lo | m_hi) == 0; }
    bool notEmpty() const { return (m_lo | m_hi) != 0; }
    int count() const { return __builtin_popcountll(m_lo) + __builtin_popcountll(m_hi); }
    void clear() { m_lo = m_hi = 0; }

    u128Integer operator&(const u128Integer& o) const { return {m_lo & o.m_lo, m_hi & o.m_hi}; }
    u128Integer operator|(const u128Integer& o) const { return {m_lo | o.m_lo, m_hi | o.m_hi}; }
    u128Integer operator^(const u128Integer& o) const { return {m_lo ^ o.m_lo, m_hi ^ o.m_hi}; }
    u128Integer operator~() const { return {~m_lo, ~m_hi}; }  // whole words
    u128Integer andNot(const u128Integer& o) const { return {m_lo & ~o.m_lo, m_hi & ~o.m_hi}; }
    u128Integer& operator&=(const u128Integer& o)
    {
        m_lo &= o.m_lo;
        m_hi &= o.m_hi;
        return *this;
    }
    u128Integer& operator|=(const u128Integer& o)
    {
        m_lo |= o.m_lo;
        m_hi |= o.m_hi;
        return *this;
    }
    u128Integer& operator^=(const u128Integer& o)
    {
        m_lo ^= o.m_lo;
        m_hi ^= o.m_hi;
        return *this;
    }
    bool operator==(const u128Integer& o) const { return m_lo == o.m_lo && m_hi == o.m_hi; }
    bool operator!=(const u128Integer& o) const { return !(*this == o); }

    // ---- shifts: cells move by n cell numbers; cells leaving the board are dropped -------
    void rightShift(int n);            // cell k becomes k - n
    void leftShift(int n);             // cell k becomes k + n
    u64 rightShortShift(int n) const;  // the 64 cells from cell n upward as one word

    // ---- text forms (a per-thread buffer that the thread's next call overwrites) --------
    const char* to_string() const;                                  // low word, line feed, high word, as "0"/"1"
    const char* to_string(int rows, int cols, bool topDown) const;  // grid, a line per row
    static const char* to_string(u64 value, int rows, int cols);    // one 64-cell word
    // "1" sets the next position, "0" skips it, other characters are ignored. Digits past
    // 64 positions (a word) or 2 x s_BitSize positions (a set) are ignored.
    static void u64FromString(u64& out, const char* text);
    void fromString(const char* text);
    void fromString(const std::string& text) { fromString(text.c_str()); }
};

std::ostream& operator<<(std::ostream& os, const u128Integer& s);

// Bit n of an array of 64-bit words (bit n % 64 of word n / 64).
inline void setBit(u64* words, int n) { words[n >> 6] |= u64(1) << (n & 63); }
inline int getBit(const u64* words, int n) { return int(words[n >> 6] >> (n & 63) & 1); }

// Move tables of one geometry for u128Integer sets; one instance, Board128::me.
class Board128 {
public:
    using Line = std::uint16_t[16][2048];  // [position][occupancy pattern] -> reach pattern

    constexpr Board128() = default;

    static Board128 me;

    // Stores a new geometry and returns true when it differs from the one in force
    // (the tables then need init()); false, changing nothing, when it is the same.
    bool setSize(int bitSize, int rows, int cols);
    void init();  // builds the tables for the stored geometry unless already built

    // Replaces out with a rook's reach (each ray up to and including the first occupied
    // cell), kept to targets.
    void rookMove(u128Integer& out, const u128Integer& occupied, const u128Integer& targets, int cell) const
    {
        u128Integer r;  // out may be occupied or targets itself
        lineMove(r, occupied, cell, m_rookFile, m_rookRank);
        out = r & targets;
    }
    // Replaces out with a xiangqi cannon's reach (empty cells before the screen, then the
    // first occupied cell beyond it), kept to targets.
    void cannonMove(u128Integer& out, const u128Integer& occupied, const u128Integer& targets, int cell) const
    {
        u128Integer r;  // out may be occupied or targets itself
        lineMove(r, occupied, cell, m_cannonFile, m_cannonRank);
        out = r & targets;
    }
    // Adds to out the empty cells a rook reaches before the first occupied one.
    void rookMoveClean(u128Integer& out, const u128Integer& occupied, int cell) const
    {
        u128Integer r;
        lineMove(r, occupied, cell, m_cleanFile, m_cleanRank);
        out |= r;
    }
    // Adds to out the diagonal reach up to and including the first occupied cell, kept
    // to targets.
    void bishopMove(u128Integer& out, const u128Integer& occupied, const u128Integer& targets, int cell) const
    {
        u128Integer r = diagonalReach(occupied, cell, false);
        out |= r & targets;
    }
    // Adds to out the empty diagonal cells before the first occupied one.
    void bishopMoveClean(u128Integer& out, const u128Integer& occupied, int cell) const
    {
        out |= diagonalReach(occupied, cell, true);
    }

    int countRookMove(const u128Integer& occupied, const u128Integer& targets, int cell) const
    {
        u128Integer r;
        rookMove(r, occupied, targets, cell);
        return r.count();
    }
    int countCannonMove(const u128Integer& occupied, const u128Integer& targets, int cell) const
    {
        u128Integer r;
        cannonMove(r, occupied, targets, cell);
        return r.count();
    }

    // Moves every cell one step in direction 0 to 7 (0 previous row, 1 next row,
    // 2 previous column, 3 next column, 4 previous row and column, 5 next row and column,
    // 6 previous row and next column, 7 next row and previous column); cells that would
    // leave the board are dropped. Other directions leave s unchanged.
    void shift(u128Integer& s, int direction) const;

    // Occupancy pattern of a column (bit k = row k occupied).
    unsigned fileIndex(const u128Integer& occupied, int c) const
    {
        if (!m_fileMagicExact)
            return fileIndexByCells(occupied, c);
        const u64 m = m_fileMagic[c];
        return unsigned(((occupied.m_lo & m_colBits[c].m_lo) * m) >> m_fileShiftLo[c]) |
               unsigned((((occupied.m_hi & m_colBits[c].m_hi) * m) >> m_fileShiftHi[c]) & u128Integer::m_fMaskHI);
    }
    // True when the column multipliers are exact for the geometry in force (always on
    // 10x9, 9x9 and 10x10); otherwise columns are read cell by cell.
    bool fileMagicExact() const { return m_fileMagicExact; }

    bool m_built = false;
    int m_rows = 0, m_cols = 0;
    int m_bitSize = 0;
    int m_maxSize = 0;
    int m_lowRows = 0;
    u64 m_rankMask = 0;

    Line m_cannonFile = {};
    Line m_rookFile = {};
    Line m_cleanFile = {};
    Line m_cannonRank = {};
    Line m_rookRank = {};
    Line m_cleanRank = {};

    int m_cell[16][16] = {};
    u128Integer m_rowBits[16] = {};
    u128Integer m_colBits[16] = {};
    u128Integer m_crossBits[128] = {};
    u128Integer m_horseBits[128] = {};
    u128Integer m_nextRowBits[128] = {};
    u128Integer m_prevRowBits[128] = {};
    u128Integer m_fileAfterBits[128] = {};
    u128Integer m_fileBeforeBits[128] = {};
    u128Integer m_silverNextBits[128] = {};
    u128Integer m_silverPrevBits[128] = {};
    u128Integer m_goldNextBits[128] = {};
    u128Integer m_goldPrevBits[128] = {};
    u128Integer m_knightNextBits[128] = {};
    u128Integer m_knightPrevBits[128] = {};
    u128Integer m_diagNextBits[128] = {};
    u128Integer m_diagPrevBits[128] = {};
    u128Integer m_sideBits[128] = {};
    u128Integer m_verticalBits[128] = {};
    u128Integer m_edgeBits;
    u128Integer m_notFirstColBits;
    u128Integer m_notLastColBits;
    u128Integer m_notLastRowBits;
    u128Integer m_leftHalfBits;
    u128Integer m_rightHalfBits;
    int m_rowOf[128] = {};
    int m_colOf[128] = {};

    // Per cell, its diagonal rays without the cell: 0 down-right, 1 down-left (toward
    // higher cells), 2 up-left, 3 up-right (toward lower cells).
    u128Integer m_diagRays[128][4] = {};

    // Column lookup of the geometry in force.
    u64 m_fileMagic[16] = {};
    int m_fileShiftLo[16] = {};
    int m_fileShiftHi[16] = {};
    bool m_fileMagicExact = false;

    // [column][reach pattern over rows] -> the cells of that column at those rows.
    static u128Integer s_fileCells[10][2048];

private:
    void lineMove(u128Integer& out, const u128Integer& occupied, int cell, const Line& file, const Line& rank) const
    {
        const int r = m_rowOf[cell], c = m_colOf[cell];
        out = s_fileCells[c][file[r][fileIndex(occupied, c)]];
        const int shift = m_cols * r;
        if (r < m_lowRows) {
            const unsigned row = unsigned((occupied.m_lo >> shift) & m_rankMask);
            out.m_lo |= u64(rank[c][row]) << shift;
        } else {
            const int sh = shift - u128Integer::s_BitSize;
            const unsigned row = unsigned((occupied.m_hi >> sh) & m_rankMask);
            out.m_hi |= u64(rank[c][row]) << sh;
        }
    }
    // The diagonal rays from cell, each up to its first occupied cell (included unless
    // clean); the first occupied cell is the lowest one on rays 0 and 1, the highest on
    // rays 2 and 3.
    u128Integer diagonalReach(const u128Integer& occupied, int cell, bool clean) const
    {
        u128Integer reach;
        for (int d = 0; d < 4; ++d) {
            const u128Integer& ray = m_diagRays[cell][d];
            const u128Integer blockers = ray & occupied;
            if (blockers.isEmpty()) {
                reach |= ray;
                continue;
            }
            const int first = d < 2 ? lowestCell(blockers) : highestCell(blockers);
            u128Integer part = ray ^ m_diagRays[first][d];
            if (clean)
                part.reset(first);
            reach |= part;
        }
        return reach;
    }
    static int lowestCell(const u128Integer& s)
    {
        return s.m_lo ? __builtin_ctzll(s.m_lo) : u128Integer::s_BitSize + __builtin_ctzll(s.m_hi);
    }
    static int highestCell(const u128Integer& s)
    {
        return s.m_hi ? u128Integer::s_BitSize + 63 - __builtin_clzll(s.m_hi) : 63 - __builtin_clzll(s.m_lo);
    }
    unsigned fileIndexByCells(const u128Integer& occupied, int c) const;
    void chooseFileMagics();
};

}  // namespace zu
