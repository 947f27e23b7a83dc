// Shared lookup tables for games on boards of at most 64 cells: one 64-bit word per piece
// kind, square s = 8 x row + column is bit s.
//
// Sliding moves are looked up per line (row, column, both diagonals): mask the occupancy
// with the line's six inner squares, turn it into a 6-bit line state, read the attack
// table. Lines list their squares in a fixed order, position 0 first:
//   a row     from column 0 to column 7,
//   a column  from row 7 down to row 0,
//   a diagonal from its square of lowest column to its square of highest column;
// bit j of a state tells whether position j + 1 is occupied.
//
// Every table is a constant computed at compile time, so it is there before any static
// constructor runs and can be read from any thread.
#pragma once

#include <array>
#include <cstdint>

namespace zu {

using u64 = std::uint64_t;

// ---- Constant tables: square s, row r = s / 8, column c = s % 8 ----------------------

namespace detail {
template <typename F> constexpr std::array<int, 64> perSquare(F f)
{
    std::array<int, 64> t{};
    for (int s = 0; s < 64; ++s)
        t[s] = f(s >> 3, s & 7);
    return t;
}
}  // namespace detail

// Chess coordinates: file = column + 1, rank = row + 1.
inline constexpr std::array<int, 64> FILES = detail::perSquare([](int, int c) { return c + 1; });
inline constexpr std::array<int, 64> RANKS_X = detail::perSquare([](int r, int) { return r + 1; });
inline constexpr std::array<int, 64> RANKS_O = detail::perSquare([](int r, int) { return 8 - r; });
// An a8-h1 diagonal holds the squares of equal row + column (numbers 0 to 14).
inline constexpr std::array<int, 64> DIAG_A8H1_INDEX = detail::perSquare([](int r, int c) { return r + c; });
// An a1-h8 diagonal holds the squares of equal column - row, numbered 7 + column - row
// (0 at square 56, 14 at square 7), the numbering the a1-h8 multipliers are made for.
inline constexpr std::array<int, 64> DIAG_A1H8_INDEX = detail::perSquare([](int r, int c) { return 7 + c - r; });
inline constexpr std::array<int, 64> MY_RANKSHIFT = detail::perSquare([](int r, int) { return 8 * r + 1; });

// Multipliers that gather a column's or a diagonal's inner squares into bits 57 to 62.
inline constexpr std::array<u64, 8> MY_FILEMAGICS = {
    0x8040201008040200ULL,      0x8040201008040200ULL >> 1, 0x8040201008040200ULL >> 2, 0x8040201008040200ULL >> 3,
    0x8040201008040200ULL >> 4, 0x8040201008040200ULL >> 5, 0x8040201008040200ULL >> 6, 0x8040201008040200ULL >> 7,
};
inline constexpr std::array<u64, 15> MY_DIAGA8H1MAGICS = {
    0x0,
    0x0,
    0x0101010101010100ULL,
    0x0101010101010100ULL,
    0x0101010101010100ULL,
    0x0101010101010100ULL,
    0x0101010101010100ULL,
    0x0101010101010100ULL,
    0x0080808080808080ULL,
    0x0080808080808080ULL >> 1,
    0x0080808080808080ULL >> 2,
    0x0080808080808080ULL >> 3,
    0x0080808080808080ULL >> 4,
    0x0,
    0x0,
};
inline constexpr std::array<u64, 15> MY_DIAGA1H8MAGICS = {
    0x0,
    0x0,
    0x0101010101010100ULL,
    0x0101010101010100ULL,
    0x0101010101010100ULL,
    0x0101010101010100ULL,
    0x0101010101010100ULL,
    0x0101010101010100ULL,
    0x8080808080808000ULL,
    0x4040404040400000ULL,
    0x2020202020000000ULL,
    0x1010101000000000ULL,
    0x0808080000000000ULL,
    0x0,
    0x0,
};

// Edge masks of the disc-flipping generator.
inline constexpr u64 MY_NOT_FIRST_COL = ~0x0101010101010101ULL;
inline constexpr u64 MY_NOT_LAST_COL = ~0x8080808080808080ULL;
inline constexpr u64 MY_NOT_FIRST_ROW = ~0x00000000000000FFULL;
inline constexpr u64 MY_NOT_LAST_ROW = ~0xFF00000000000000ULL;

// ---- Derived tables (defined in my64.cpp, also compile-time constants) ----------------

extern const std::array<u64, 64> BITSET;                    // 1 << s
extern const std::array<std::array<int, 9>, 9> BOARDINDEX;  // [file][rank] -> 8 (rank - 1) + file - 1

extern const std::array<u64, 64> MY_RANKMASK;       // inner squares (columns 1-6) of the square's row
extern const std::array<u64, 64> MY_FILEMASK;       // inner squares (rows 1-6) of its column
extern const std::array<u64, 64> MY_DIAGA8H1MASK;   // its a8-h1 diagonal without the two end squares
extern const std::array<u64, 64> MY_DIAGA1H8MASK;   // its a1-h8 diagonal without the two end squares
extern const std::array<u64, 64> MY_FILEMAGIC;      // MY_FILEMAGICS[column]
extern const std::array<u64, 64> MY_DIAGA8H1MAGIC;  // MY_DIAGA8H1MAGICS[DIAG_A8H1_INDEX]
extern const std::array<u64, 64> MY_DIAGA1H8MAGIC;  // MY_DIAGA1H8MAGICS[DIAG_A1H8_INDEX]

// [square][line state]: the squares a slider reaches along that line, in each direction
// up to and including the first occupied square.
extern const std::array<std::array<u64, 64>, 64> MY_RANK_ATTACKS;
extern const std::array<std::array<u64, 64>, 64> MY_FILE_ATTACKS;
extern const std::array<std::array<u64, 64>, 64> MY_DIAGA8H1_ATTACKS;
extern const std::array<std::array<u64, 64>, 64> MY_DIAGA1H8_ATTACKS;

extern const std::array<u64, 15> DIAG_A8H1;  // all squares of each a8-h1 diagonal
extern const std::array<u64, 15> DIAG_A1H8;  // all squares of each a1-h8 diagonal

// The board model's single-bit masks of each square and their complements, published by
// the first init64Board call. Until then they point at BITSET and its complements, which
// hold the same values, so they are never null.
extern const u64* MY_BITSET;
extern const u64* MY_NOT_BITSET;

// Publishes the caller's mask arrays (bits[i] = 1 << i, notBits[i] = ~bits[i]) as
// MY_BITSET and MY_NOT_BITSET. Only the first call counts; the arrays must outlive the
// program's use of them.
void init64Board(const u64* bits, const u64* notBits);

// BITSET and BOARDINDEX are compile-time tables; kept so callers can state the need.
inline void initBit() {}

// ---- Slider lookups ------------------------------------------------------------------

inline unsigned rankState(int s, u64 occ) { return unsigned((occ & MY_RANKMASK[s]) >> MY_RANKSHIFT[s]); }
inline unsigned fileState(int s, u64 occ) { return unsigned(((occ & MY_FILEMASK[s]) * MY_FILEMAGIC[s]) >> 57); }
inline unsigned diagA8H1State(int s, u64 occ)
{
    return unsigned(((occ & MY_DIAGA8H1MASK[s]) * MY_DIAGA8H1MAGIC[s]) >> 57);
}
inline unsigned diagA1H8State(int s, u64 occ)
{
    return unsigned(((occ & MY_DIAGA1H8MASK[s]) * MY_DIAGA1H8MAGIC[s]) >> 57);
}

inline u64 rankAttacks(int s, u64 occ) { return MY_RANK_ATTACKS[s][rankState(s, occ)]; }
inline u64 fileAttacks(int s, u64 occ) { return MY_FILE_ATTACKS[s][fileState(s, occ)]; }
inline u64 diagA8H1Attacks(int s, u64 occ) { return MY_DIAGA8H1_ATTACKS[s][diagA8H1State(s, occ)]; }
inline u64 diagA1H8Attacks(int s, u64 occ) { return MY_DIAGA1H8_ATTACKS[s][diagA1H8State(s, occ)]; }
inline u64 rookAttacks(int s, u64 occ) { return rankAttacks(s, occ) | fileAttacks(s, occ); }
inline u64 bishopAttacks(int s, u64 occ) { return diagA8H1Attacks(s, occ) | diagA1H8Attacks(s, occ); }
inline u64 queenAttacks(int s, u64 occ) { return rookAttacks(s, occ) | bishopAttacks(s, occ); }

// ---- Disc flipping -------------------------------------------------------------------

namespace detail {
// Shift > 0 moves discs to higher squares, Shift < 0 to lower ones; mask stops wraps.
template <int Shift> inline u64 othelloStep(u64 b, u64 mask) { return (Shift > 0 ? b << Shift : b >> -Shift) & mask; }
template <int Shift> inline u64 othelloDirection(u64 own, u64 opp, u64 empty, u64 mask)
{
    u64 moves = 0;
    u64 run = othelloStep<Shift>(own, mask) & opp;
    while (run) {
        const u64 next = othelloStep<Shift>(run, mask);
        moves |= next & empty;
        run = next & opp;
    }
    return moves;
}
}  // namespace detail

// The empty squares of an 8x8 board on which the owner of own can place a disc that
// flanks at least one run of opp's discs.
inline u64 genOthelloMoves(const u64& own, const u64& opp)
{
    const u64 empty = ~(own | opp);
    using detail::othelloDirection;
    return othelloDirection<-1>(own, opp, empty, MY_NOT_LAST_COL) |
           othelloDirection<+1>(own, opp, empty, MY_NOT_FIRST_COL) |
           othelloDirection<-8>(own, opp, empty, MY_NOT_LAST_ROW) |
           othelloDirection<+8>(own, opp, empty, MY_NOT_FIRST_ROW) |
           othelloDirection<-9>(own, opp, empty, MY_NOT_LAST_COL & MY_NOT_LAST_ROW) |
           othelloDirection<-7>(own, opp, empty, MY_NOT_FIRST_COL & MY_NOT_LAST_ROW) |
           othelloDirection<+7>(own, opp, empty, MY_NOT_LAST_COL & MY_NOT_FIRST_ROW) |
           othelloDirection<+9>(own, opp, empty, MY_NOT_FIRST_COL & MY_NOT_FIRST_ROW);
}

}  // namespace zu
