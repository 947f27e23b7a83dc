/*
 * Checks the 64-bit line lookups and the Othello move generator against slow walks over rows and
 * columns. A lookup turns the occupancy of one line into a small state number and reads the
 * reached squares from a table, so the tests cover the state range, the tables and the combined
 * result. The Othello part compares generated moves with a flip-by-flip search and plays them out
 * to count positions. Squares are numbered row x 8 + column throughout, bit 0 being a1.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/my64.h"

using zu::u64;

namespace {

// Both r and c must be 0 to 7; callers check the bounds first, since a column of 8 would name a
// square in the next row.
u64 sq(int r, int c) { return u64(1) << (8 * r + c); }

// Squares reached from s stepping (dr, dc) up to and including the first occupied one.
u64 ray(int s, u64 occ, int dr, int dc)
{
    u64 out = 0;
    for (int r = s / 8 + dr, c = s % 8 + dc; r >= 0 && r < 8 && c >= 0 && c < 8; r += dr, c += dc) {
        out |= sq(r, c);
        // Tested after the square is added, so the blocker is part of the result whichever side
        // owns it.
        if (occ & sq(r, c))
            break;
    }
    return out;
}

u64 naiveRank(int s, u64 o) { return ray(s, o, 0, 1) | ray(s, o, 0, -1); }
u64 naiveFile(int s, u64 o) { return ray(s, o, 1, 0) | ray(s, o, -1, 0); }
u64 naiveA8H1(int s, u64 o) { return ray(s, o, 1, -1) | ray(s, o, -1, 1); }  // row + column fixed
u64 naiveA1H8(int s, u64 o) { return ray(s, o, 1, 1) | ray(s, o, -1, -1); }  // column - row fixed

// Occupancies from empty to crowded, repeatable.
std::vector<u64> randomOccupancies(int n)
{
    std::mt19937_64 rng(20240611);
    std::vector<u64> v;
    for (int i = 0; i < n; ++i) {
        // i % 4 further draws are ANDed in, halving the density each time. Every fifth board is
        // inverted, so i = 19 gives about 15/16 occupied.
        u64 o = rng();
        for (int k = i % 4; k > 0; --k)
            o &= rng();  // density 1/2, 1/4, 1/8, 1/16
        v.push_back(i % 5 == 4 ? ~o : o);
    }
    return v;
}

// The states are checked first because they index the tables: six inner squares give 64 values. A
// failed ASSERT leaves just this helper, so the calling loops go on to other squares.
void expectLookupsMatch(int s, u64 occ)
{
    ASSERT_LT(zu::rankState(s, occ), 64u);
    ASSERT_LT(zu::fileState(s, occ), 64u);
    ASSERT_LT(zu::diagA8H1State(s, occ), 64u);
    ASSERT_LT(zu::diagA1H8State(s, occ), 64u);
    ASSERT_EQ(zu::rankAttacks(s, occ), naiveRank(s, occ)) << "square " << s << " occ " << std::hex << occ;
    ASSERT_EQ(zu::fileAttacks(s, occ), naiveFile(s, occ)) << "square " << s << " occ " << std::hex << occ;
    ASSERT_EQ(zu::diagA8H1Attacks(s, occ), naiveA8H1(s, occ)) << "square " << s << " occ " << std::hex << occ;
    ASSERT_EQ(zu::diagA1H8Attacks(s, occ), naiveA1H8(s, occ)) << "square " << s << " occ " << std::hex << occ;
}

}  // namespace

TEST(Bitboard64, SliderLookupsEqualRayWalkOnRandomOccupancies)
{
    for (u64 occ : randomOccupancies(20000))
        for (int s = 0; s < 64; ++s)
            expectLookupsMatch(s, occ);
}

// Only the inner squares of a line reach its state, so walking every subset of every
// square's four inner masks covers all occupancies.
TEST(Bitboard64, SliderLookupsEqualRayWalkOnEveryLineState)
{
    for (int s = 0; s < 64; ++s) {
        for (u64 mask : {zu::MY_RANKMASK[s], zu::MY_FILEMASK[s], zu::MY_DIAGA8H1MASK[s], zu::MY_DIAGA1H8MASK[s]}) {
            // Starts at the empty subset, and the do-while lets it be tested even when the mask is
            // 0, as for a corner's one-square diagonal.
            u64 sub = 0;
            do {
                expectLookupsMatch(s, sub);
                // Fills every square outside the mask. The masked line's answer must stay the
                // same, because a ray includes the edge square whether or not it is occupied.
                expectLookupsMatch(s, sub | ~mask);
                // Steps to the next subset of mask: for mask 1010 the values are 0000, 0010, 1000,
                // 1010, and then 0, which ends the loop.
                sub = (sub - mask) & mask;
            } while (sub);
        }
    }
}

TEST(Bitboard64, EmptyBoardMobilityTotals)
{
    int rook = 0, bishop = 0, queen = 0;
    for (int s = 0; s < 64; ++s) {
        rook += __builtin_popcountll(zu::rookAttacks(s, 0));
        bishop += __builtin_popcountll(zu::bishopAttacks(s, 0));
        queen += __builtin_popcountll(zu::queenAttacks(s, 0));
    }
    EXPECT_EQ(rook, 896);
    EXPECT_EQ(bishop, 560);
    EXPECT_EQ(queen, 1456);
    // From a corner the queen has 7 squares on each of three lines; the fourth line is the corner
    // itself.
    EXPECT_EQ(__builtin_popcountll(zu::queenAttacks(0, 0)), 21);
    EXPECT_EQ(__builtin_popcountll(zu::queenAttacks(63, 0)), 21);
}

TEST(Bitboard64, TablesAndIndexes)
{
    // BOARDINDEX takes the file first and then the rank, both counted from 1, so file 8 on rank 1
    // is square 7.
    EXPECT_EQ(zu::BOARDINDEX[1][1], 0);
    EXPECT_EQ(zu::BOARDINDEX[8][1], 7);
    EXPECT_EQ(zu::BOARDINDEX[1][8], 56);
    EXPECT_EQ(zu::BOARDINDEX[8][8], 63);
    for (int s = 0; s < 64; ++s) {
        EXPECT_EQ(zu::BITSET[s], u64(1) << s);
        EXPECT_EQ(zu::BOARDINDEX[zu::FILES[s]][zu::RANKS_X[s]], s);
        // The second rank table counts from the opposite side, so rank 1 in one is rank 8 in the
        // other.
        EXPECT_EQ(zu::RANKS_O[s], 9 - zu::RANKS_X[s]);
    }

    EXPECT_EQ(zu::MY_RANK_ATTACKS[0][0], 0xFEULL);                // squares 1 to 7
    EXPECT_EQ(zu::MY_FILE_ATTACKS[0][0], 0x0101010101010100ULL);  // 8, 16, ..., 56
    // The file state runs against the row order: row 6 is its lowest bit. State 1 therefore means
    // a blocker on square 48, where the ray below ends.
    EXPECT_EQ(zu::fileState(0, sq(6, 0)), 1u);
    EXPECT_EQ(zu::MY_FILE_ATTACKS[0][1], 0x0001010101010100ULL);  // 8 to 48, not 56

    // Two-square and one-square diagonals have no inner squares.
    EXPECT_EQ(zu::MY_DIAGA8H1MASK[1], 0u);
    EXPECT_EQ(zu::MY_DIAGA8H1MASK[8], 0u);
    EXPECT_EQ(zu::MY_DIAGA8H1MASK[0], 0u);
    EXPECT_EQ(zu::MY_DIAGA8H1MASK[63], 0u);
    EXPECT_EQ(zu::MY_DIAGA1H8MASK[7], 0u);
    EXPECT_EQ(zu::MY_DIAGA1H8MASK[56], 0u);

    // The diagonal numbers split the board into 15 lines each way, and each number names
    // the line the square lies on.
    u64 a8 = 0, a1 = 0;
    for (int k = 0; k < 15; ++k) {
        // Checked before the line is added, so a square on two lines is caught; the full unions
        // below show that no square is missed.
        EXPECT_EQ(a8 & zu::DIAG_A8H1[k], 0u);
        EXPECT_EQ(a1 & zu::DIAG_A1H8[k], 0u);
        a8 |= zu::DIAG_A8H1[k];
        a1 |= zu::DIAG_A1H8[k];
    }
    EXPECT_EQ(a8, ~u64(0));
    EXPECT_EQ(a1, ~u64(0));
    for (int s = 0; s < 64; ++s) {
        const u64 self = u64(1) << s;
        // The walks leave out the starting square while the line tables include it.
        EXPECT_EQ(zu::DIAG_A8H1[zu::DIAG_A8H1_INDEX[s]], naiveA8H1(s, 0) | self);
        EXPECT_EQ(zu::DIAG_A1H8[zu::DIAG_A1H8_INDEX[s]], naiveA1H8(s, 0) | self);
        EXPECT_EQ(zu::MY_DIAGA1H8MASK[s] & ~zu::DIAG_A1H8[zu::DIAG_A1H8_INDEX[s]], 0u);
    }
}

TEST(Bitboard64, InitPublishesTheFirstArraysOnly)
{
    // Static because MY_BITSET may go on pointing at these arrays after the test returns.
    static u64 bits[64], notBits[64], other[64], otherNot[64];
    for (int i = 0; i < 64; ++i) {
        bits[i] = u64(1) << i;
        notBits[i] = ~bits[i];
        other[i] = 0;
        otherNot[i] = 0;
    }
    const u64* before = zu::MY_BITSET;
    ASSERT_NE(before, nullptr);
    zu::init64Board(bits, notBits);
    const u64* published = zu::MY_BITSET;
    EXPECT_TRUE(published == bits || published == before);  // a board may have come first
    // The second call must change nothing; had it taken the zeroed arrays, the loop below would
    // fail.
    zu::init64Board(other, otherNot);
    EXPECT_EQ(zu::MY_BITSET, published);
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(zu::MY_BITSET[i], u64(1) << i);
        EXPECT_EQ(zu::MY_NOT_BITSET[i], ~(u64(1) << i));
    }
}

// ---- Disc flipping -------------------------------------------------------------------

namespace {

constexpr int kDirs[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};

// The discs of opp flipped by own playing on s (0 when the move is not legal).
u64 flips(u64 own, u64 opp, int s)
{
    if ((own | opp) & (u64(1) << s))
        return 0;
    u64 all = 0;
    // Opponent discs are gathered along each direction, and they count only if the run ends on an
    // own disc. An empty square or the edge cancels the run.
    for (const auto& d : kDirs) {
        u64 run = 0;
        int r = s / 8 + d[0], c = s % 8 + d[1];
        for (; r >= 0 && r < 8 && c >= 0 && c < 8 && (opp & sq(r, c)); r += d[0], c += d[1])
            run |= sq(r, c);
        if (run && r >= 0 && r < 8 && c >= 0 && c < 8 && (own & sq(r, c)))
            all |= run;
    }
    return all;
}

u64 naiveMoves(u64 own, u64 opp)
{
    u64 m = 0;
    for (int s = 0; s < 64; ++s)
        if (flips(own, opp, s))
            m |= u64(1) << s;
    return m;
}

// Leaf count from a position; a side with no move passes.
long perft(u64 own, u64 opp, int depth, bool passed = false)
{
    if (depth == 0)
        return 1;
    const u64 moves = zu::genOthelloMoves(own, opp);
    // Compares the generator with the slow search at each inner position reached, so a wrong move
    // is noticed even where the totals happen to agree.
    EXPECT_EQ(moves, naiveMoves(own, opp));
    // A pass uses up one level of depth. A second pass in a row ends the game and counts as one
    // leaf.
    if (!moves)
        return passed ? 1 : perft(opp, own, depth - 1, true);
    long n = 0;
    // m &= m - 1 clears the lowest set bit, so the moves are taken from the lowest square up.
    for (u64 m = moves; m; m &= m - 1) {
        const int s = __builtin_ctzll(m);
        const u64 f = flips(own, opp, s);
        // The sides swap for the next level: the opponent loses the flipped discs, all of which
        // were its own, and the mover gains them and the new disc.
        n += perft(opp ^ f, own | f | (u64(1) << s), depth - 1);
    }
    return n;
}

constexpr u64 kBlackStart = (u64(1) << 28) | (u64(1) << 35);  // e4, d5
constexpr u64 kWhiteStart = (u64(1) << 27) | (u64(1) << 36);  // d4, e5

}  // namespace

TEST(Othello, MovesOfTheStartPosition)
{
    const u64 black = zu::genOthelloMoves(kBlackStart, kWhiteStart);
    // Squares d3, c4, f5 and e6; White's below are e3, f4, c5 and d6.
    EXPECT_EQ(black, (u64(1) << 19) | (u64(1) << 26) | (u64(1) << 37) | (u64(1) << 44));
    const u64 white = zu::genOthelloMoves(kWhiteStart, kBlackStart);
    EXPECT_EQ(white, (u64(1) << 20) | (u64(1) << 29) | (u64(1) << 34) | (u64(1) << 43));
}

TEST(Othello, RunsDoNotWrapAcrossTheEdge)
{
    // Squares 8 and 7 are neighbours by number but lie on different rows at opposite edges. A
    // wrapping run would offer square 6.
    EXPECT_EQ(zu::genOthelloMoves(u64(1) << 8, u64(1) << 7), 0u);
    EXPECT_EQ(zu::genOthelloMoves(u64(1) << 7, u64(1) << 8), 0u);
    EXPECT_EQ(zu::genOthelloMoves(u64(1) << 15, u64(1) << 16), 0u);
    // Here the gap is seven, a diagonal step: 63 and 56 are the two ends of the top row, and a
    // wrapped run would land on 49.
    EXPECT_EQ(zu::genOthelloMoves(u64(1) << 63, u64(1) << 56), 0u);
    // Along the edge a run is fine: a1 own, b1 and c1 opponent's, d1 empty.
    EXPECT_EQ(zu::genOthelloMoves(u64(1) << 0, (u64(1) << 1) | (u64(1) << 2)), u64(1) << 3);
}

TEST(Othello, PerftFromTheStartPosition)
{
    const long expected[] = {1, 4, 12, 56, 244, 1396, 8200, 55092};
    for (int depth = 0; depth < 8; ++depth)
        EXPECT_EQ(perft(kBlackStart, kWhiteStart, depth), expected[depth]) << "depth " << depth;
}

TEST(Othello, MovesEqualNaiveGeneratorOnRandomPositions)
{
    std::mt19937_64 rng(7);
    for (int i = 0; i < 20000; ++i) {
        // About three quarters of the squares are taken and split evenly between the sides without
        // overlap. Such boards need not be reachable in play; the generator must agree on them all
        // the same.
        const u64 taken = rng() | rng();
        const u64 own = taken & rng();
        const u64 opp = taken & ~own;
        ASSERT_EQ(zu::genOthelloMoves(own, opp), naiveMoves(own, opp)) << std::hex << own << " " << opp;
    }
}
