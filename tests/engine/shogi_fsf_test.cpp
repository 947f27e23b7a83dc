// Shogi move generation judged by fairy-stockfish: positions of random games played by our
// own generator, handed over as our own SFEN text, give the same moves and the same counts
// to depth 3. This proves the text as well as the moves, drops and promotions.
#include <gtest/gtest.h>

#include <QFileInfo>

#include <random>
#include <set>

#include "shogi_fixture.h"
#include "tests/support/usiPeer.h"

using shogitest::usi;

TEST_F(ShogiGameTest, RandomGamePositionsCountAsFairyStockfishCounts)
{
    if (!QFileInfo(shogitest::FAIRY_STOCKFISH).isExecutable())
        GTEST_SKIP() << "fairy-stockfish is not installed";
    shogitest::UsiPeer peer;
    ASSERT_TRUE(peer.start());

    std::mt19937 rng(2027);
    int compared = 0, withHands = 0;
    for (int game = 0; game < 8; ++game) {
        engine().m_side = 0;
        engine().m_moveIndex = engine().m_moveCount = 0;
        shogi->m_gameOver = false;
        shogi->onBegin(false);
        // Captures are preferred now and then, so that hands fill and drops are counted.
        const int plies = 20 + 15 * game;
        for (int ply = 0; ply < plies; ++ply) {
            shogi::Move moves[shogi::MAX_MOVES];
            const int n = shogi->legalMoves(moves, engine().m_side);
            if (n == 0)
                break;
            int pick = static_cast<int>(rng() % static_cast<unsigned>(n));
            if (rng() % 2)
                for (int i = 0; i < n; ++i)
                    if (moves[i].from >= 0 && shogi->m_pos.m_type[moves[i].to])
                        pick = i;
            const shogi::Move m = moves[pick];
            if (play(usi(m, m.from >= 0 ? shogi->m_pos.m_type[m.from] : 0)) != MOVE_DONE)
                break;
        }
        if (shogi->m_gameOver)
            continue;
        const std::string sfen = shogi->sfen();
        withHands += shogi->handCount(0) + shogi->handCount(1) > 0 ? 1 : 0;

        // The moves themselves.
        std::map<std::string, std::uint64_t> divide;
        std::uint64_t total = 0;
        ASSERT_TRUE(peer.perft(sfen, 1, divide, total)) << sfen;
        std::set<std::string> theirs, ours;
        for (auto const& entry : divide)
            theirs.insert(entry.first);
        for (std::string const& name : legalNames())
            ours.insert(name);
        EXPECT_EQ(ours, theirs) << sfen;

        for (int depth = 2; depth <= 3; ++depth) {
            ASSERT_TRUE(peer.perft(sfen, depth, divide, total)) << sfen;
            EXPECT_EQ(shogi->perftTurns(engine().m_side, depth), total) << sfen << " depth " << depth;
        }
        ++compared;
    }
    EXPECT_GE(compared, 6);
    EXPECT_GE(withHands, 3) << "the walk should reach positions with pieces in hand";
}

TEST_F(ShogiGameTest, RuleDiscriminatingPositionsCountAsFairyStockfishCounts)
{
    if (!QFileInfo(shogitest::FAIRY_STOCKFISH).isExecutable())
        GTEST_SKIP() << "fairy-stockfish is not installed";
    shogitest::UsiPeer peer;
    ASSERT_TRUE(peer.start());
    // Pawn drops before the king that do not mate, knights near the last rows, pins, a king
    // in check with drops to block, and two middle games with pieces in hand.
    const char* const positions[] = {
        "4k4/9/9/9/9/9/9/9/4K4 b NLP 1",
        "4k4/9/9/7N1/9/9/9/9/4K4 b - 1",
        "4k4/4r4/9/9/9/9/9/4S4/4K4 b GSNLP 1",
        "4k4/9/9/9/4r4/9/9/9/4K4 b GP 1",
        "lnsgk1snl/1r4g2/p1pppp1pp/6R2/1p3b3/2P6/PP1PPPP1P/1SG6/LN2KGSNL b 2PB 17",
        "ln3gsnl/1r1g2kb1/p1p+Ppp1pp/6p2/1p7/2P6/PPB1PPPPP/3R2K2/LNSG1GSNL b PS 19",
    };
    for (const char* sfen : positions) {
        load(sfen);
        for (int depth = 1; depth <= 3; ++depth) {
            std::map<std::string, std::uint64_t> divide;
            std::uint64_t total = 0;
            ASSERT_TRUE(peer.perft(sfen, depth, divide, total)) << sfen;
            EXPECT_EQ(shogi->perftTurns(engine().m_side, depth), total) << sfen << " depth " << depth;
        }
    }
}

TEST_F(ShogiGameTest, TheOnlyMoveFairyStockfishListsBeyondOursIsTheMatingPawnDrop)
{
    if (!QFileInfo(shogitest::FAIRY_STOCKFISH).isExecutable())
        GTEST_SKIP() << "fairy-stockfish is not installed";
    shogitest::UsiPeer peer;
    ASSERT_TRUE(peer.start());
    // Its move count keeps a pawn drop that mates (it ends such a game otherwise); the rules
    // forbid the drop, and the peer itself finds the position after it mated.
    const std::string sfen = "8k/9/6NG1/9/9/9/9/9/4K4 b P 1";
    load(sfen);
    std::map<std::string, std::uint64_t> divide;
    std::uint64_t total = 0;
    ASSERT_TRUE(peer.perft(sfen, 1, divide, total));
    const std::vector<std::string> names = legalNames();
    const std::set<std::string> ours(names.begin(), names.end());
    std::vector<std::string> extra;
    for (auto const& entry : divide)
        if (!ours.count(entry.first))
            extra.push_back(entry.first);
    for (std::string const& name : ours)
        EXPECT_TRUE(divide.count(name)) << name;
    ASSERT_EQ(extra, std::vector<std::string>{"P*1b"});
    ASSERT_TRUE(peer.perft("8k/8P/6NG1/9/9/9/9/9/4K4 w - 2", 1, divide, total));
    EXPECT_EQ(total, 0u) << "the drop mates";
}
