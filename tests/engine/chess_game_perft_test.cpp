// Perft through the chess game class (targets from onSelectCell, moves through onMove)
// against published counts and against stockfish's "go perft" on the FEN the game writes,
// in positions reached by seeded random play through the game: the rules, the cells, the
// castling flags, the en passant square and the FEN text all have to be right. The engine's
// own count (perftTurns, what zuvel-perft prints) stands beside it on the same positions.
#include <gtest/gtest.h>

#include <QFileInfo>

#include <map>
#include <random>
#include <vector>

#include "chess_game_fixture.h"
#include "engine/perft.h"
#include "support/uciPeer.h"

namespace {

// A uniformly chosen legal move as the board offers it, in coordinate text; empty when the
// side to move has none.
std::string randomBoardMove(Chess& chess, BaseBoard& board, STONE side, std::mt19937& rng)
{
    std::vector<std::string> moves;
    for (int i = 0; i < 64; ++i) {
        if (board.m_cells[i].m_stone != side)
            continue;
        chess.onSelectCell(&board.m_cells[i], side);
        for (int k = 0; k < 64; ++k) {
            if (board.m_cells[k].m_available != CELL_AVAILABLE)
                continue;
            std::string m = std::string(chess::SQUARENAME[i]) + chess::SQUARENAME[k];
            if (board.m_cells[i].m_type == 4 && (k / 8 == 0 || k / 8 == 7))
                m += "qrbn"[rng() % 4];
            moves.push_back(m);
        }
    }
    chess.onSelectCell(nullptr, side);
    if (moves.empty())
        return std::string();
    return moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(rng)];
}

}  // namespace

TEST_F(ChessGameTest, PerftThroughTheGameMatchesPublishedCounts)
{
    struct Case {
        const char* fen;
        int depth;
        std::uint64_t nodes;
    };
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 4, 197281},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3, 97862},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 4, 43238},
        {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3, 9467},
        {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 3, 62379},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(chess->loadFEN(c.fen)) << c.fen;
        EXPECT_EQ(chess->perft(c.depth), c.nodes) << c.fen;
        EXPECT_EQ(chess->fen().substr(0, 20), std::string(c.fen).substr(0, 20));  // the walk puts everything back
        EXPECT_EQ(chess->perftTurns(engine().m_side, c.depth), c.nodes) << "the engine's own count: " << c.fen;
    }
}

TEST_F(ChessGameTest, PerftThroughTheGameAgreesWithStockfishAlongRandomGames)
{
    if (!QFileInfo(chesstest::STOCKFISH).isExecutable())
        GTEST_SKIP() << chesstest::STOCKFISH << " is not installed";
    chesstest::UciPeer stockfish;
    ASSERT_TRUE(stockfish.start());

    const char* const starts[] = {
        nullptr,  // the start position, reached by a new game
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1",
    };
    std::mt19937 rng(20261221);
    int compared = 0;
    for (int game = 0; game < 15; ++game) {
        chess->m_gameOver = false;
        chess->onBegin(false);
        engine().m_side = 0;
        engine().m_moveIndex = engine().m_moveCount = 0;
        if (const char* fen = starts[game % 5]) {
            ASSERT_TRUE(chess->loadFEN(fen));
        }
        for (int ply = 0; ply < 160; ++ply) {
            if (ply % 7 == 0) {
                const std::string fen = chess->fen();
                std::map<std::string, std::uint64_t> divide;
                std::uint64_t theirs = 0;
                ASSERT_TRUE(stockfish.perft(fen, 3, divide, theirs)) << fen;
                ASSERT_EQ(chess->perft(3), theirs) << fen;
                ASSERT_EQ(chess->perftTurns(engine().m_side, 3), theirs) << "the engine's own count: " << fen;
                EXPECT_EQ(chess->fen(), fen);
                ++compared;
            }
            const std::string move = randomBoardMove(*chess, board(), engine().m_side, rng);
            if (move.empty())
                break;
            const MoveCode code = play(move);
            ASSERT_NE(code, MOVE_REJECTED) << chess->fen() << " " << move;
            if (code != MOVE_DONE)
                break;  // mate or a draw rule
        }
    }
    EXPECT_GT(compared, 150);
}

TEST_F(ChessGameTest, PerftTableCountsChessFromAFen)
{
    BaseGame* entry = zu::findPerftGame("Chess");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->m_gameCode, 1);
    STONE side = 0;
    std::string why;
    ASSERT_TRUE(
        zu::preparePerft(*chess, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R b KQkq - 0 1", side, why))
        << why;
    EXPECT_EQ(side, 1);
    EXPECT_EQ(entry->perftTurns(side, 2), 2053u);  // Kiwipete with Black to move, as stockfish counts it
    EXPECT_FALSE(zu::preparePerft(*chess, "4k3/8/8/8/8/8/8/4K2K w - - 0 1", side, why));
    EXPECT_FALSE(why.empty());
    ASSERT_TRUE(zu::preparePerft(*chess, nullptr, side, why));
    EXPECT_EQ(entry->perftTurns(side, 3), 8902u);
}
