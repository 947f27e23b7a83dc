/*
 * Builds at compile time the mask, multiplier and attack tables that the header's slider lookups
 * index. For each line kind, positionOf and squareAt convert between squares and positions along
 * the line; innerMasks and attacks both rely on that order, so a state read through a mask selects
 * the matching attack set. The only run-time state is the two mask pointers and the flag that lets
 * one init64Board call replace them.
 */
#include "engine/my64.h"

#include <atomic>
#include <cassert>

namespace zu {

namespace {

using Masks = std::array<u64, 64>;
using Attacks = std::array<std::array<u64, 64>, 64>;

constexpr u64 bit(int r, int c) { return u64(1) << (8 * r + c); }
constexpr bool onBoard(int r, int c) { return r >= 0 && r < 8 && c >= 0 && c < 8; }

// The four line kinds and where a square sits on them.
enum Line { Rank, File, DiagA8H1, DiagA1H8 };

// Column of position 0 of the diagonal through (r, c).
constexpr int firstColumn(Line line, int r, int c)
{
    switch (line) {
    case DiagA8H1:
        // Row + column is constant on this diagonal and the row stops at 7: square (5, 4) has sum
        // 9, so position 0 is column 2, in row 7.
        return r + c > 7 ? r + c - 7 : 0;
    case DiagA1H8:
        return c > r ? c - r : 0;
    default:
        return 0;
    }
}

constexpr int positionOf(Line line, int r, int c)
{
    switch (line) {
    case Rank:
        return c;
    case File:
        // Counted from row 7 because the column multiplier puts row 6 in state bit 0 and row 1 in
        // bit 5; the opposite order would mirror the column attacks.
        return 7 - r;
    default:
        return c - firstColumn(line, r, c);
    }
}

// The square at position p of the line through (r, c), or -1 when the line is shorter.
constexpr int squareAt(Line line, int r, int c, int p)
{
    int rr = 0, cc = 0;
    switch (line) {
    case Rank:
        rr = r;
        cc = p;
        break;
    case File:
        rr = 7 - p;
        cc = c;
        break;
    case DiagA8H1:
        cc = firstColumn(line, r, c) + p;
        rr = r + c - cc;
        break;
    case DiagA1H8:
        cc = firstColumn(line, r, c) + p;
        rr = r + cc - c;
        break;
    }
    return onBoard(rr, cc) ? 8 * rr + cc : -1;
}

constexpr int lineLength(Line line, int r, int c)
{
    int n = 0;
    while (n < 8 && squareAt(line, r, c, n) >= 0)
        ++n;
    return n;
}

// The line through square s without its two end squares.
constexpr Masks innerMasks(Line line)
{
    Masks m{};
    for (int s = 0; s < 64; ++s) {
        const int r = s >> 3, c = s & 7;
        const int len = lineLength(line, r, c);
        // End squares stay out because a slider that gets that far reaches them, occupied or not,
        // which keeps the state to six bits. Lines of one or two squares get an empty mask.
        for (int p = 1; p < len - 1; ++p)
            m[s] |= u64(1) << squareAt(line, r, c, p);
    }
    return m;
}

// Positions reached from position p of an 8-position line when bit j of state tells that
// position j + 1 is occupied: each way up to and including the first occupied position.
constexpr unsigned reach(int p, unsigned state)
{
    // Aligns bit q with position q. From p = 2 with state 8, position 4 is occupied, so the result
    // is positions 0, 1, 3 and 4, or 0x1B. The bit of p itself is never tested, so the occupancy
    // may include the slider.
    const unsigned occupied = state << 1;
    unsigned out = 0;
    for (int q = p + 1; q < 8; ++q) {
        out |= 1u << q;
        if (occupied >> q & 1)
            break;
    }
    for (int q = p - 1; q >= 0; --q) {
        out |= 1u << q;
        if (occupied >> q & 1)
            break;
    }
    return out;
}

constexpr Attacks attacks(Line line)
{
    Attacks a{};
    for (int s = 0; s < 64; ++s) {
        const int r = s >> 3, c = s & 7;
        const int p = positionOf(line, r, c);
        for (unsigned st = 0; st < 64; ++st) {
            const unsigned pattern = reach(p, st);
            for (int q = 0; q < 8; ++q) {
                // reach assumes eight positions; on a shorter diagonal those past the end give -1
                // and are dropped before the shift.
                const int sq = (pattern >> q & 1) ? squareAt(line, r, c, q) : -1;
                if (sq >= 0)
                    a[s][st] |= u64(1) << sq;
            }
        }
    }
    return a;
}

template <typename F> constexpr Masks perSquareMask(F f)
{
    Masks m{};
    for (int s = 0; s < 64; ++s)
        m[s] = f(s);
    return m;
}

template <typename F> constexpr std::array<u64, 15> diagonals(F index)
{
    std::array<u64, 15> d{};
    for (int s = 0; s < 64; ++s)
        d[index(s)] |= u64(1) << s;
    return d;
}

constexpr std::array<std::array<int, 9>, 9> boardIndex()
{
    std::array<std::array<int, 9>, 9> t{};
    for (int file = 0; file < 9; ++file)
        for (int rank = 0; rank < 9; ++rank)
            t[file][rank] = 8 * (rank - 1) + (file - 1);
    return t;
}

constexpr Masks complements(const Masks& m)
{
    Masks n{};
    for (int s = 0; s < 64; ++s)
        n[s] = ~m[s];
    return n;
}

}  // namespace

// The header's extern declarations give these constants external linkage; constexpr alone would
// keep them local to this file.
constexpr Masks BITSET = perSquareMask([](int s) { return u64(1) << s; });
constexpr std::array<std::array<int, 9>, 9> BOARDINDEX = boardIndex();

constexpr Masks MY_RANKMASK = innerMasks(Rank);
constexpr Masks MY_FILEMASK = innerMasks(File);
constexpr Masks MY_DIAGA8H1MASK = innerMasks(DiagA8H1);
constexpr Masks MY_DIAGA1H8MASK = innerMasks(DiagA1H8);
constexpr Masks MY_FILEMAGIC = perSquareMask([](int s) { return MY_FILEMAGICS[s & 7]; });
// On the diagonal numbered 2, inner square 9 times multiplier bit 48 lands on bit 57, which
// becomes state bit 0 and stands for position 1.
constexpr Masks MY_DIAGA8H1MAGIC = perSquareMask([](int s) { return MY_DIAGA8H1MAGICS[DIAG_A8H1_INDEX[s]]; });
constexpr Masks MY_DIAGA1H8MAGIC = perSquareMask([](int s) { return MY_DIAGA1H8MAGICS[DIAG_A1H8_INDEX[s]]; });

constexpr Attacks MY_RANK_ATTACKS = attacks(Rank);
constexpr Attacks MY_FILE_ATTACKS = attacks(File);
constexpr Attacks MY_DIAGA8H1_ATTACKS = attacks(DiagA8H1);
constexpr Attacks MY_DIAGA1H8_ATTACKS = attacks(DiagA1H8);

constexpr std::array<u64, 15> DIAG_A8H1 = diagonals([](int s) { return DIAG_A8H1_INDEX[s]; });
constexpr std::array<u64, 15> DIAG_A1H8 = diagonals([](int s) { return DIAG_A1H8_INDEX[s]; });

namespace {
constexpr Masks kNotBitset = complements(BITSET);
std::atomic<bool> g_published{false};
}  // namespace

const u64* MY_BITSET = BITSET.data();
const u64* MY_NOT_BITSET = kNotBitset.data();

void init64Board(const u64* bits, const u64* notBits)
{
    bool expected = false;
    if (!g_published.compare_exchange_strong(expected, true))
        return;
    if (!bits || !notBits)
        return;
    for (int s = 0; s < 64; ++s) {
        // Every table here is built for this layout.
        assert(bits[s] == BITSET[s] && notBits[s] == ~BITSET[s]);
    }
    MY_BITSET = bits;
    MY_NOT_BITSET = notBits;
}

static_assert(MY_DIAGA1H8MASK[7] == 0 && MY_DIAGA1H8MASK[56] == 0, "one-square a1-h8 diagonals");
static_assert(MY_DIAGA8H1MASK[0] == 0 && MY_DIAGA8H1MASK[63] == 0, "one-square a8-h1 diagonals");
// Square 0 is position 0 of its row but position 7 of its column, so the column set runs through
// positions 6 to 0, squares 8 to 56.
static_assert(MY_RANK_ATTACKS[0][0] == 0xFE && MY_FILE_ATTACKS[0][0] == 0x0101010101010100ULL,
              "empty-board reach from square 0");

}  // namespace zu
