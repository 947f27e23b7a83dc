// Chess engine move generation, make/unmake and static exchange.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "chess_testutil.h"
#include "engine/games/chess/chessBoard.h"
#include "engine/games/chess/chessMovegen.h"

using namespace chess;
using chesstest::boardFromFEN;

namespace {

std::vector<std::string> texts(ChessBoard& board)
{
    std::vector<std::string> out;
    const int end = board.movegen(0);
    for (int i = 0; i < end; ++i)
        out.push_back(board.m_moveBuffer[i].text());
    return out;
}

bool generates(ChessBoard& board, ChessMove move)
{
    const int end = board.movegen(0);
    for (int i = 0; i < end; ++i)
        if (board.m_moveBuffer[i] == move)
            return true;
    return false;
}

}  // namespace

TEST(ChessMovegen, StartPositionOrder)
{
    auto board = std::make_unique<ChessBoard>();
    board->init();
    const std::vector<std::string> expected = {"a2a3", "a2a4", "b2b3", "b2b4", "c2c3", "c2c4", "d2d3",
                                               "d2d4", "e2e3", "e2e4", "f2f3", "f2f4", "g2g3", "g2g4",
                                               "h2h3", "h2h4", "b1a3", "b1c3", "g1f3", "g1h3"};
    EXPECT_EQ(texts(*board), expected);
}

TEST(ChessMovegen, CastlingNeedsUnattackedSquares)
{
    // A black bishop on a6 hits f1: no castling through it.
    auto board = boardFromFEN("4k3/8/b7/8/8/8/8/4K2R w K - 0 1");
    ASSERT_TRUE(board);
    EXPECT_FALSE(generates(*board, WHITE_OO_CASTL));
    // A rook on h8 only hits h1, which the king never crosses.
    ASSERT_TRUE(board->fromFEN("4k2r/8/8/8/8/8/8/4K2R w K - 0 1"));
    EXPECT_TRUE(generates(*board, WHITE_OO_CASTL));
    // Out of check: no.
    ASSERT_TRUE(board->fromFEN("4k3/4r3/8/8/8/8/8/R3K3 w Q - 0 1"));
    EXPECT_FALSE(generates(*board, WHITE_OOO_CASTL));
    // Queen side: b1 may be attacked, it must only be free.
    ASSERT_TRUE(board->fromFEN("1r2k3/8/8/8/8/8/8/R3K3 w Q - 0 1"));
    EXPECT_TRUE(generates(*board, WHITE_OOO_CASTL));
    ASSERT_TRUE(board->fromFEN("4k3/8/8/8/8/8/8/RN2K3 w Q - 0 1"));
    EXPECT_FALSE(generates(*board, WHITE_OOO_CASTL));

    // Castling moves the rook and spends both rights.
    ASSERT_TRUE(board->fromFEN("r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1"));
    board->makeMove(BLACK_OOO_CASTL);
    EXPECT_EQ(board->toFEN(), "2kr3r/8/8/8/8/8/8/R3K2R w KQ - 1 2");
    EXPECT_TRUE(board->isConsistent());
}

TEST(ChessMovegen, PromotionsComeQueenRookBishopKnight)
{
    auto board = boardFromFEN("1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    ASSERT_TRUE(board);
    const std::vector<std::string> all = texts(*board);
    const std::vector<std::string> pawn(all.begin(), all.begin() + 8);
    EXPECT_EQ(pawn, (std::vector<std::string>{"a7a8q", "a7a8r", "a7a8b", "a7a8n", "a7b8q", "a7b8r", "a7b8b", "a7b8n"}));
    ChessMove move = NOMOVE;
    ASSERT_TRUE(board->isValidTextMove("a7b8n", move));
    EXPECT_EQ(move.promotion(), WHITE_KNIGHT);
    EXPECT_EQ(move.captured(), BLACK_KNIGHT);
    board->makeMove(move);
    EXPECT_EQ(board->toFEN(), "1N2k3/8/8/8/8/8/8/4K3 b - - 0 1");
    EXPECT_EQ(board->m_pieceMaterial[WHITE], 300);
    EXPECT_EQ(board->m_pieceMaterial[BLACK], 0);
    EXPECT_EQ(board->m_materialBalance, 300);
    EXPECT_TRUE(board->isConsistent());
    board->unmakeMove(move);
    EXPECT_EQ(board->toFEN(), "1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    // Without the piece letter a promotion is not found.
    EXPECT_FALSE(board->isValidTextMove("a7a8", move));
    EXPECT_FALSE(board->isValidTextMove("a7", move));
    EXPECT_FALSE(board->isValidTextMove("z9a8q", move));
    EXPECT_FALSE(board->isValidTextMove(nullptr, move));
}

TEST(ChessMovegen, DoubleStepAlwaysSetsEnPassantSquare)
{
    auto board = std::make_unique<ChessBoard>();
    board->init();
    ChessMove move = NOMOVE;
    ASSERT_TRUE(board->isValidTextMove("e2e4", move));
    board->makeMove(move);
    EXPECT_EQ(board->m_enPassantSquare, E3);
    EXPECT_TRUE(board->isConsistent());

    // The capture itself takes the pawn that passed.
    ASSERT_TRUE(board->fromFEN("rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3"));
    ASSERT_TRUE(board->isValidTextMove("e5f6", move));
    EXPECT_TRUE(move.isEnPassant());
    board->makeMove(move);
    EXPECT_EQ(board->toFEN(), "rnbqkbnr/ppp1p1pp/5P2/3p4/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 3");
    EXPECT_EQ(board->m_pawnMaterial[BLACK], 700);
    EXPECT_TRUE(board->isConsistent());
}

// Every generated move, played and taken back, restores every field; the
// incremental state stays equal to the state computed from scratch.
TEST(ChessMakeUnmake, RestoresEverythingInRandomGames)
{
    const char* const starts[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    };
    std::mt19937 rng(2024);
    auto board = std::make_unique<ChessBoard>();
    auto copy = std::make_unique<ChessBoard>();
    int checked = 0;
    for (int game = 0; game < 24; ++game) {
        ASSERT_TRUE(board->fromFEN(starts[game % 3]));
        for (int ply = 0; ply < 300; ++ply) {
            *copy = *board;
            ChessMove moves[MAX_MOVES];
            const ChessMove* end = board->generateMoves(moves);
            for (const ChessMove* m = moves; m != end; ++m) {
                board->makeMove(*m);
                std::string why;
                ASSERT_TRUE(board->isConsistent(&why)) << m->text() << " in " << copy->toFEN() << ": " << why;
                board->unmakeMove(*m);
                ASSERT_TRUE(board->samePosition(*copy)) << m->text() << " in " << copy->toFEN();
                ++checked;
            }
            const ChessMove move = chesstest::randomLegalMove(*board, rng);
            if (move.isNull())
                break;
            board->makeMove(move);
        }
    }
    EXPECT_GT(checked, 100000);
}

TEST(ChessAttacks, AttacksToSeesBothColours)
{
    auto board = boardFromFEN("4k3/8/8/3p4/4P3/2N5/8/3RK3 w - - 0 1");
    ASSERT_TRUE(board);
    // d5: the knight on c3, the pawn on e4 and the rook on d1 (black's d5 pawn sits on it).
    EXPECT_EQ(board->attacksTo(D5), bit(C3) | bit(E4) | bit(D1));
    EXPECT_EQ(board->attacksTo(E6), 0u);
    EXPECT_TRUE(board->isAttacked(bit(E5) | bit(A8), WHITE) == false);
    EXPECT_TRUE(board->isAttacked(bit(E4), BLACK));
}

struct SeeCase {
    const char* fen;
    const char* move;
    int value;
};

// Textbook exchanges.
const SeeCase SEE_CASES[] = {
    // An undefended pawn.
    {"1k1r4/1pp4p/p7/4p3/8/P5P1/1PP4P/2K1R3 w - - 0 1", "e1e5", 100},
    // Knight takes a pawn that knight, bishop and the queen behind it defend.
    {"1k1r3q/1ppn3p/p4b2/4p3/8/P2N2P1/1PP1R1BP/2K1Q3 w - - 0 1", "d3e5", -200},
    // A queen takes a pawn defended by a pawn.
    {"4k3/8/4p3/3p4/8/8/8/3QK3 w - - 0 1", "d1d5", -800},
    // Rook for rook: even.
    {"3rk3/8/8/3r4/8/8/8/3RK3 w - - 0 1", "d1d5", 0},
    // Doubled rooks win a pawn the rook behind defends: the x-ray counts.
    {"3rk3/8/8/3p4/8/8/3R4/3RK3 w - - 0 1", "d2d5", 100},
    // The king may not take a defended piece.
    {"4k3/8/8/8/8/3r4/3rK3/8 w - - 0 1", "e2d2", -9499},
    // ... but may take the last one.
    {"4k3/8/8/8/8/8/3rK3/8 w - - 0 1", "e2d2", 500},
    // A pawn takes a defended knight.
    {"4k3/8/2p5/3n4/4P3/8/8/4K3 w - - 0 1", "e4d5", 200},
    // Promotion by capture, the new queen lost to the king.
    {"rk6/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7a8q", 400},
    // En passant wins a pawn.
    {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", 100},
};

TEST(ChessSee, TextbookExchanges)
{
    auto board = std::make_unique<ChessBoard>();
    for (const SeeCase& c : SEE_CASES) {
        ASSERT_TRUE(board->fromFEN(c.fen)) << c.fen;
        // Among the pseudo-legal moves: exchanges do not look at pins or checks.
        ChessMove moves[MAX_MOVES];
        const ChessMove* end = board->generateMoves(moves);
        const ChessMove* move =
            std::find_if(static_cast<const ChessMove*>(moves), end, [&](ChessMove m) { return m.text() == c.move; });
        ASSERT_NE(move, end) << c.move;
        EXPECT_EQ(board->SEE(*move), c.value) << c.fen << " " << c.move;
    }
}

TEST(ChessSee, CaptgenKeepsWinningCapturesBestFirst)
{
    // Dropped: the queen takes a pawn the e6 pawn defends (-800), the rook takes a
    // pawn the queen defends (-400). Kept: the promotions, and rook or queen taking
    // the knight (the black queen takes back and is lost to the other: +300), best
    // first, equal values in generation order.
    auto board = boardFromFEN("7k/P7/4p3/3p1q2/4R1n1/8/8/3QK3 w - - 0 1");
    ASSERT_TRUE(board);
    const int end = board->captgen(0);
    std::vector<std::string> kept;
    for (int i = 0; i < end; ++i)
        kept.push_back(board->m_moveBuffer[i].text());
    EXPECT_EQ(kept, (std::vector<std::string>{"a7a8q", "a7a8r", "e4g4", "d1g4", "a7a8b", "a7a8n"}));
}
