// Chess engine evaluation.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "chess_testutil.h"
#include "engine/games/chess/chessBoard.h"
#include "engine/games/chess/chessEval.h"

using namespace chess;
using chesstest::boardFromFEN;

namespace {

int evalOf(const char* fen)
{
    auto board = boardFromFEN(fen);
    EXPECT_TRUE(board) << fen;
    return board ? board->eval() : 0;
}

}  // namespace

TEST(ChessEval, StartPositionIsLevel)
{
    EXPECT_EQ(evalOf("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"), 0);
    EXPECT_EQ(evalOf("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1"), 0);
}

TEST(ChessEval, MaterialThatCannotMateIsDrawn)
{
    EXPECT_EQ(evalOf("4k3/8/8/8/8/8/8/2B1K3 w - - 0 1"), 0);    // king and bishop
    EXPECT_EQ(evalOf("4k3/8/8/8/8/8/8/1N2K3 b - - 0 1"), 0);    // king and knight
    EXPECT_EQ(evalOf("4kn2/8/8/8/8/8/8/4K3 w - - 0 1"), 0);     // the knight on the other side
    EXPECT_EQ(evalOf("4k3/8/8/8/2b5/8/B7/4KB2 w - - 0 1"), 0);  // bishops all on light squares
    EXPECT_EQ(evalOf("4k3/8/8/8/8/8/8/4K3 w - - 0 1"), 0);      // bare kings
    EXPECT_NE(evalOf("4k3/8/8/8/8/8/8/1N2K1N1 w - - 0 1"), 0);  // two knights: evaluated normally
    EXPECT_NE(evalOf("4k3/8/8/8/8/8/8/2B1KB2 w - - 0 1"), 0);   // bishops of both colours

    auto board = boardFromFEN("4k3/8/8/8/8/8/8/2B1K3 w - - 0 1");
    EXPECT_TRUE(board->isMaterialDraw());
    ASSERT_TRUE(board->fromFEN("4k3/8/8/8/8/8/P7/2B1K3 w - - 0 1"));
    EXPECT_FALSE(board->isMaterialDraw());
}

TEST(ChessEval, HandCountedRookEnding)
{
    // 500 material, trading bonus 45 + 3 x 1 - 6 x 0, rook on a1 -10 (too far from
    // the king for a distance bonus), endgame kings on e1 and e8 +30 and -30.
    EXPECT_EQ(evalOf("4k3/8/8/8/8/8/8/R3K3 w - - 0 1"), 538);
    EXPECT_EQ(evalOf("4k3/8/8/8/8/8/8/R3K3 b - - 0 1"), -538);
}

TEST(ChessEval, RookBehindPassedPawn)
{
    // Behind: +20 for the passer, square e1 (+10, too far for a distance bonus).
    // In front: square e7 (+15) and three squares from the king (+4).
    const int behind = evalOf("7k/8/8/4P3/8/8/8/K3R3 w - - 0 1");
    const int inFront = evalOf("7k/4R3/8/4P3/8/8/8/K7 w - - 0 1");
    EXPECT_EQ(behind - inFront, (10 + 20) - (15 + 4));
}

// The colour-reversed position has the same value for its side to move: every
// table and term is mirrored correctly.
TEST(ChessEval, MirrorImageHasTheSameValue)
{
    std::mt19937 rng(77);
    auto board = std::make_unique<ChessBoard>();
    auto image = std::make_unique<ChessBoard>();
    int positions = 0;
    for (int game = 0; game < 20; ++game) {
        board->init();
        for (int ply = 0; ply < 160; ++ply) {
            *image = *board;
            image->mirror();
            ASSERT_EQ(image->eval(), board->eval()) << board->toFEN();
            ++positions;
            const ChessMove move = chesstest::randomLegalMove(*board, rng);
            if (move.isNull())
                break;
            board->makeMove(move);
        }
    }
    EXPECT_GT(positions, 1000);
}

TEST(ChessEval, TraceWritesOneBlockPerCall)
{
    auto board = boardFromFEN("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    std::ostringstream trace;
    board->m_trace = &trace;
    board->eval();
    EXPECT_EQ(trace.str(), "<eval>\n<material value='\\>500\"/>\n<WhiteKingPos value='\\>e1\"/>\n"
                           "<BlackKingPos value='\\>e8\"/>\n</eval>\n");
    board->m_trace = nullptr;
    board->eval();
    EXPECT_EQ(trace.str().size(), std::string("<eval>\n<material value='\\>500\"/>\n<WhiteKingPos value='\\>e1\"/>\n"
                                              "<BlackKingPos value='\\>e8\"/>\n</eval>\n")
                                      .size());
}
