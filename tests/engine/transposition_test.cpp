// The transposition table's probe and store, as every search uses them: a fail-soft
// alpha-beta search over random game trees full of transpositions, with a table too small
// for them or large enough to hold them, finds what plain negamax finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>

#include "engine/transposition.h"

namespace {

std::uint64_t mix(std::uint64_t x)
{
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    return x ^ (x >> 33);
}

// Positions are numbers below POSITIONS; each has MOVES moves to positions drawn from its
// number and depth, so that paths meet; a position at the horizon scores by its number.
struct TreeGame {
    static constexpr int POSITIONS = 30, MOVES = 3;
    std::uint64_t salt;

    int child(int p, int depth, int i) const
    {
        return static_cast<int>(mix(salt ^ std::uint64_t(p * 131 + depth * 7 + i)) % POSITIONS);
    }
    double leaf(int p) const { return static_cast<double>(static_cast<int>(mix(salt + p) % 41) - 20); }
    // The key tells the depth too: a position's value here depends on it.
    std::uint64_t key(int p, int depth) const { return mix(salt * 977 + std::uint64_t(p) * 64 + depth); }
};

double negamax(TreeGame const& g, int p, int depth)
{
    if (depth == 0)
        return g.leaf(p);
    double best = -1e9;
    for (int i = 0; i < TreeGame::MOVES; ++i)
        best = std::max(best, -negamax(g, g.child(p, depth, i), depth - 1));
    return best;
}

// The table keeps every value shifted (a band below them all), as the games keep mates
// counted from the node: a probe that forgot to shift them back would be far off.
const MateShift INTO{-1e9, 1000.0}, OUT_OF{-1e9, -1000.0};

struct TableSearch {
    TreeGame const& g;
    MyTranspositionTable& tt;
    int cuts = 0;

    double search(int p, int depth, double alpha, double beta)
    {
        if (depth == 0)
            return g.leaf(p);
        const std::uint64_t key = g.key(p, depth);
        const TranspositionProbe probe = tt.probe(key, depth & 1, depth, alpha, beta, OUT_OF);
        if (probe.cut) {
            ++cuts;
            return probe.value;
        }
        const double alpha0 = alpha;
        double best = -1e9;
        std::uint16_t bestMove = 0;
        // The table's move first.
        const int first = probe.move ? probe.move - 1 : 0;
        for (int k = 0; k < TreeGame::MOVES; ++k) {
            const int i = (first + k) % TreeGame::MOVES;
            const double v = -search(g.child(p, depth, i), depth - 1, -beta, -alpha);
            if (v > best) {
                best = v;
                bestMove = static_cast<std::uint16_t>(i + 1);
            }
            alpha = std::max(alpha, v);
            if (alpha >= beta)
                break;
        }
        tt.store(*probe.slot, key, best, depth, alpha0, beta, bestMove, true, INTO);
        return best;
    }
};

TEST(TranspositionTable, AlphaBetaWithTheTableFindsTheNegamaxValues)
{
    for (int bits : {2, 12}) {
        SCOPED_TRACE(bits);
        MyTranspositionTable tt(bits, 2);
        ASSERT_TRUE(tt.ensure());
        std::mt19937 rng(3);
        int cuts = 0;
        for (std::uint64_t salt = 1; salt <= 150; ++salt) {
            const TreeGame g{salt};
            const int depth = 3 + static_cast<int>(salt % 3);
            const double exact = negamax(g, 0, depth);
            TableSearch s{g, tt};
            ASSERT_EQ(s.search(0, depth, -1e9, 1e9), exact) << salt;
            // Narrow windows: fail-soft, a value outside the window is a bound on the right side.
            for (int w = 0; w < 6; ++w) {
                const double alpha = static_cast<double>(static_cast<int>(rng() % 41) - 21);
                const double beta = alpha + 1 + static_cast<double>(rng() % 4);
                const double v = s.search(0, depth, alpha, beta);
                if (v <= alpha)
                    EXPECT_LE(exact, v) << salt;
                else if (v >= beta)
                    EXPECT_GE(exact, v) << salt;
                else
                    EXPECT_EQ(exact, v) << salt;
            }
            cuts += s.cuts;
            if (salt % 50 == 0)
                tt.clear();
        }
        EXPECT_GT(cuts, 0) << "the table's results were used";
    }
}

TEST(TranspositionTable, EmptyingForgetsEverySlot)
{
    MyTranspositionTable tt(4, 1);
    EXPECT_EQ(tt.slot(5), nullptr);
    EXPECT_FALSE(tt.probe(5, 0, 0, -1, 1).found);
    ASSERT_TRUE(tt.ensure());
    tt.store(*tt.slot(5), 5, 0.5, 3, -1, 1, 7, false);
    const TranspositionProbe p = tt.probe(5, 0, 3, -1, 1);
    EXPECT_TRUE(p.found && p.cut);
    EXPECT_EQ(p.value, 0.5);
    EXPECT_EQ(p.move, 7);
    EXPECT_FALSE(tt.probe(5 + 16, 0, 3, -1, 1).found) << "same slot, another key";
    tt.clear();
    EXPECT_FALSE(tt.probe(5, 0, 3, -1, 1).found);
}

}  // namespace
