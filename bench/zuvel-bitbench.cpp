// Lookups per second of the slider tables: the 64-cell line tables and the two-word
// Board128 tables on the 10x9, 9x9 and 10x10 boards. Occupancies come from a seeded
// generator, so every run does the same work; the checksum shows it did.
//
//   zuvel-bitbench [million lookups per measurement, default 20]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "engine/my128.h"
#include "engine/my64.h"

namespace {

using zu::u64;
using Clock = std::chrono::steady_clock;

// Lets a mask stand in for the remainder: index 4096 & 4095 wraps to 0.
constexpr int kPositions = 4096;  // a power of two

// Folds each result into a printed checksum, so the compiler cannot drop the look-ups. Adding i
// keeps equal results from cancelling: 6 ^ 6 is 0, but 6 and 6 + 1 give 1.
template <typename F> void measure(const char* name, long lookups, F lookup)
{
    u64 sum = 0;
    const auto start = Clock::now();
    for (long i = 0; i < lookups; ++i)
        sum ^= lookup(i) + u64(i);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%-34s %8.1f M lookups/s  (%.3f s, checksum %016llx)\n", name, lookups / seconds / 1e6, seconds,
                (unsigned long long)sum);
}

// Squares of 64 cells, about a third occupied.
std::vector<u64> occupancies64(std::mt19937_64& rng)
{
    std::vector<u64> v(kPositions);
    // A bit is set with chance 3/16 by the first term and 1/8 by the second, together 37/128, or
    // about 29%.
    for (u64& o : v)
        o = (rng() & (rng() | rng()) & rng()) | (rng() & rng() & rng());
    return v;
}

// bitSize goes to setSize as it stands. It is half the cells for 10x9 (45) and 10x10 (50), while
// 9x9 shares the 45 of the larger board.
struct Board {
    int bitSize, rows, cols;
    const char* name;
};

// Sets each cell with a chance of one in three. Only bits below cells are touched, so no piece
// stands outside the board.
std::vector<zu::u128Integer> occupancies128(std::mt19937_64& rng, int cells)
{
    std::vector<zu::u128Integer> v(kPositions);
    for (auto& s : v)
        for (int k = 0; k < cells; ++k)
            if (rng() % 3 == 0)
                s.set(k);
    return v;
}

}  // namespace

int main(int argc, char** argv)
{
    // Zero, a negative number or text that atol reads as 0 all become one million.
    const long millions = argc > 1 ? std::max(1L, std::atol(argv[1])) : 20;
    const long n = millions * 1000000;
    std::mt19937_64 rng(20240611);

    std::printf("64-cell line tables\n");
    const std::vector<u64> occ = occupancies64(rng);
    // 37 is odd, so 64 look-ups in a row visit all 64 squares, in the scattered order 0, 37, 10
    // and so on.
    auto square = [](long i) { return int((i * 37) & 63); };
    // Stays on one occupancy for 64 look-ups, a full round of squares, then takes the next.
    auto pos = [](long i) { return size_t((i >> 6) & (kPositions - 1)); };
    measure("  rook (row + column)", n, [&](long i) { return zu::rookAttacks(square(i), occ[pos(i)]); });
    measure("  bishop (both diagonals)", n, [&](long i) { return zu::bishopAttacks(square(i), occ[pos(i)]); });
    measure("  queen", n, [&](long i) { return zu::queenAttacks(square(i), occ[pos(i)]); });
    measure("  disc-flipping moves", n / 4, [&](long i) {
        // Multiplying by 64 undoes the shift in pos, so each call gets a new position.
        const u64 o = occ[pos(i * 64)];
        // Splits the occupied squares into two sides that cannot overlap: with o = 1110 and a
        // neighbour of 0110, own is 0110 and the other side 1000. The mask wraps the last entry to
        // the first.
        const u64 own = o & occ[(pos(i * 64) + 1) & (kPositions - 1)];
        return zu::genOthelloMoves(own, o & ~own);
    });

    const Board boards[] = {{45, 10, 9, "10x9"}, {45, 9, 9, "9x9"}, {50, 10, 10, "10x10"}};
    for (const Board& b : boards) {
        // One shared instance serves all boards, so a board's measurements must finish before the
        // next setSize and init.
        zu::Board128& t = zu::Board128::me;
        t.setSize(b.bitSize, b.rows, b.cols);
        t.init();
        const int cells = b.rows * b.cols;
        // Both lists continue the one generator, so adding or moving a draw changes the checksums
        // from here on.
        const std::vector<zu::u128Integer> sets = occupancies128(rng, cells);
        const std::vector<zu::u128Integer> targets = occupancies128(rng, cells);
        std::printf("two-word tables, %s%s\n", b.name, t.fileMagicExact() ? "" : " (columns read cell by cell)");
        auto cell = [cells](long i) { return int(i % cells); };
        // Holds one position for 128 look-ups, more than the 100 cells of the largest board, so
        // every cell is tried on it.
        auto at = [](long i) { return size_t((i >> 7) & (kPositions - 1)); };
        measure("  rookMove", n, [&](long i) {
            zu::u128Integer out;
            t.rookMove(out, sets[at(i)], targets[at(i)], cell(i));
            // Both words enter the checksum, so neither half of the result can be skipped.
            return out.m_lo ^ out.m_hi;
        });
        measure("  cannonMove", n, [&](long i) {
            zu::u128Integer out;
            t.cannonMove(out, sets[at(i)], targets[at(i)], cell(i));
            return out.m_lo ^ out.m_hi;
        });
        measure("  rookMoveClean", n, [&](long i) {
            zu::u128Integer out;
            t.rookMoveClean(out, sets[at(i)], cell(i));
            return out.m_lo ^ out.m_hi;
        });
        measure("  bishopMove", n, [&](long i) {
            zu::u128Integer out;
            t.bishopMove(out, sets[at(i)], targets[at(i)], cell(i));
            return out.m_lo ^ out.m_hi;
        });
    }
    return 0;
}
