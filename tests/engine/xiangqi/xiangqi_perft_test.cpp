// Xiangqi move counts: the published perft of the start and of a middle-game position, and
// Debian's fairy-stockfish ("go perft") on positions of random games made with our own
// generator, read from the position text we write: an independent check of the moves, of
// the text and of making and taking back moves along whole games.
#include <gtest/gtest.h>

#include <QFileInfo>

#include <map>
#include <random>

#include "support/uciPeer.h"
#include "xiangqi_fixture.h"

TEST_F(XiangqiTest, PerftMatchesThePublishedCounts)
{
    const std::uint64_t start[] = {44, 1920, 79666, 3290240, 133312995};
    for (int depth = 1; depth <= 5; ++depth)
        EXPECT_EQ(game->perft(0, depth), start[depth - 1]) << "start, depth " << depth;
    setFEN("r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w - - 0 1");
    const std::uint64_t middle[] = {38, 1128, 43929, 1339047};
    for (int depth = 1; depth <= 4; ++depth)
        EXPECT_EQ(game->perft(0, depth), middle[depth - 1]) << "middle game, depth " << depth;
    // Counting leaves the game as it was.
    const xqtest::Snapshot before = snapshot();
    game->perft(0, 3);
    EXPECT_TRUE(snapshot() == before);
}

TEST_F(XiangqiTest, ZuvelPerftFindsTheGameByItsClassName)
{
    BaseGame* found = zu::findPerftGame("Xiangqi");
    ASSERT_EQ(found, game);
    STONE side = 0;
    std::string why;
    ASSERT_TRUE(zu::preparePerft(*game, "3k5/9/R8/9/9/9/9/9/9/4K4 b - - 3 40", side, why)) << why;
    EXPECT_EQ(side, 1);
    EXPECT_EQ(game->perftTurns(side, 1), 1u) << "only d9: e10 faces the red general";
    EXPECT_FALSE(zu::preparePerft(*game, "3k5/9/R8/9/9/9/9/9/4K4 b", side, why));
    EXPECT_EQ(why, "the position does not have 10 rows of 9 cells");
}

TEST_F(XiangqiTest, PerftAgreesWithFairyStockfishAlongRandomGames)
{
    if (!QFileInfo(chesstest::FAIRY_STOCKFISH).isExecutable())
        GTEST_SKIP() << chesstest::FAIRY_STOCKFISH << " is not installed";
    chesstest::UciPeer peer;
    ASSERT_TRUE(peer.start(chesstest::FAIRY_STOCKFISH, {"setoption name UCI_Variant value xiangqi"}));
    std::mt19937 rng(20261226);
    int compared = 0;
    for (int g = 0; g < 16; ++g) {
        SetUp();
        for (int ply = 0; ply < 160; ++ply) {
            if (ply % 4 == 1) {
                const std::string fen = game->fen();
                const STONE side = engine().m_side;
                for (int depth = 1; depth <= 3; ++depth) {
                    std::map<std::string, std::uint64_t> divide;
                    std::uint64_t theirs = 0;
                    ASSERT_TRUE(peer.perft(fen, depth, divide, theirs)) << fen;
                    const std::uint64_t ours = game->perft(side, depth);
                    ASSERT_EQ(ours, theirs) << fen << " depth " << depth;
                    ++compared;
                }
            }
            const std::vector<std::string> moves = legalMoves();
            if (moves.empty())
                break;
            const MoveCode code = play(moves[rng() % moves.size()]);
            ASSERT_NE(code, MOVE_REJECTED);
            ASSERT_EQ(game->m_pos.key, game->getHashKey());
            if (code != MOVE_DONE)
                break;
        }
    }
    EXPECT_GT(compared, 300);
}
