// Our perft against Debian's stockfish ("go perft") in positions reached by
// seeded random games: an independent check of the move generator, of the FEN
// we write, and of make/unmake along whole games.
#include <gtest/gtest.h>

#include <QFileInfo>

#include <chrono>
#include <map>
#include <random>

#include "chess_testutil.h"
#include "engine/games/chess/chessBoard.h"
#include "engine/games/chess/chessMovegen.h"
#include "support/uciPeer.h"

namespace {

using chesstest::STOCKFISH;

}  // namespace

// Plays 24 seeded random games and, every fourth ply, sends the current FEN to a stockfish process
// and compares its perft total with ours. Only when the totals differ are the per-move counts
// matched up, to name the root moves responsible before the test stops. Without the stockfish
// executable the test is skipped.
TEST(ChessStockfish, PerftAgreesAlongRandomGames)
{
    if (!QFileInfo(STOCKFISH).isExecutable())
        GTEST_SKIP() << STOCKFISH << " is not installed";
    chesstest::UciPeer stockfish;
    ASSERT_TRUE(stockfish.start());

    const char* const starts[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
        "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1",
    };
    // One generator serves all games, so the four games that share a start position can take
    // different paths.
    std::mt19937 rng(31337);
    int compared = 0;
    for (int game = 0; game < 24; ++game) {
        auto board = chesstest::boardFromFEN(starts[game % 6]);
        ASSERT_TRUE(board);
        for (int ply = 0; ply < 200; ++ply) {
            if (ply % 4 == 0) {
                // In every 20 plies one comparison goes to depth 4 (ply 0, 20, 40) and four go to
                // depth 3.
                const int depth = ply % 20 == 0 ? 4 : 3;
                const std::string fen = board->toFEN();
                std::map<std::string, std::uint64_t> theirs;
                std::uint64_t theirTotal = 0;
                ASSERT_TRUE(stockfish.perft(fen, depth, theirs, theirTotal)) << fen;
                const std::uint64_t ours = board->perft(depth);
                if (ours != theirTotal) {
                    // Name the first root move that differs.
                    for (const auto& entry : chess::perftDivide(*board, depth)) {
                        const auto it = theirs.find(entry.first);
                        if (it == theirs.end() || it->second != entry.second)
                            ADD_FAILURE() << fen << " " << entry.first << ": ours " << entry.second << ", stockfish "
                                          << (it == theirs.end() ? std::string("none") : std::to_string(it->second));
                        // Matched moves are removed, so whatever stays in the map afterwards is a
                        // move that our generator did not produce.
                        if (it != theirs.end())
                            theirs.erase(it);
                    }
                    for (const auto& missing : theirs)
                        ADD_FAILURE() << fen << " " << missing.first << " only stockfish";
                    // FAIL leaves the test, while ADD_FAILURE above does not, so all differing
                    // moves are reported first.
                    FAIL() << fen << " depth " << depth << ": ours " << ours << ", stockfish " << theirTotal;
                }
                ++compared;
            }
            const ChessMove move = chesstest::randomLegalMove(*board, rng);
            if (move.isNull())
                break;
            board->makeMove(move);
        }
    }
    // Guards against passing with little compared when games end early; the ceiling is 24 games of
    // 50 comparisons, 1200.
    EXPECT_GT(compared, 300);
}
