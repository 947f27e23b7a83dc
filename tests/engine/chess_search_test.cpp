// Chess engine search and end-of-game verdicts.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "chess_testutil.h"
#include "engine/games/chess/chessBoard.h"
#include "engine/games/chess/chessSearch.h"

using namespace chess;
using chesstest::boardFromFEN;

namespace {

// The result line is a sequence of legal moves from the searched position.
void expectLegalLine(const ChessBoard& searched)
{
    auto board = std::make_unique<ChessBoard>(searched);
    for (int i = 0; i < MAX_PLY && !board->m_resultLine[i].isNull(); ++i) {
        ChessMove legal = NOMOVE;
        ASSERT_TRUE(board->isValidTextMove(board->m_resultLine[i].text().c_str(), legal))
            << "move " << i << " " << board->m_resultLine[i].text() << " in " << board->toFEN();
        ASSERT_EQ(legal, board->m_resultLine[i]);
        board->makeMove(legal);
    }
}

// Searches and checks that the position is left as it was.
ChessMove searchFrom(ChessBoard& board)
{
    auto before = std::make_unique<ChessBoard>(board);
    const ChessMove best = board.think();
    EXPECT_TRUE(board.samePosition(*before)) << before->toFEN();
    EXPECT_TRUE(board.isConsistent());
    expectLegalLine(board);
    return best;
}

}  // namespace

TEST(ChessSearch, MateInOneAtDepthOne)
{
    auto board = boardFromFEN("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    board->m_maxDepth = 6;
    const ChessMove best = searchFrom(*board);
    EXPECT_EQ(best.text(), "a1a8");
    EXPECT_EQ(board->m_lastScore, MATE_SCORE - 1);
    EXPECT_EQ(board->m_completedDepth, 1);  // the mate ends the iterations
}

TEST(ChessSearch, MateInTwoScoresThePly)
{
    // Rd8+ Rxd8 Rxd8#: Black is mated at ply 3.
    auto board = boardFromFEN("r5k1/5ppp/8/8/8/8/3R1PPP/3R2K1 w - - 0 1");
    board->m_maxDepth = 8;
    const ChessMove best = searchFrom(*board);
    EXPECT_EQ(best.text(), "d2d8");
    EXPECT_EQ(board->m_lastScore, MATE_SCORE - 3);
    EXPECT_EQ(board->m_completedDepth, 3);
    EXPECT_EQ(board->m_resultLine[1].text(), "a8d8");
    EXPECT_EQ(board->m_resultLine[2].text(), "d1d8");
}

TEST(ChessSearch, SingleLegalMoveAtOnce)
{
    auto board = boardFromFEN("7k/8/8/8/8/8/8/K5R1 b - - 0 1");
    const ChessMove best = searchFrom(*board);
    EXPECT_EQ(best.text(), "h8h7");
    EXPECT_EQ(board->m_nodeCount, 0u);
    EXPECT_EQ(board->m_resultLine[0], best);
    EXPECT_TRUE(board->m_resultLine[1].isNull());
}

TEST(ChessSearch, ZeroTimeStillCompletesDepthOne)
{
    auto board = std::make_unique<ChessBoard>();
    board->init();
    board->m_timeLimitMs = 0;
    board->m_maxDepth = 30;
    const ChessMove best = searchFrom(*board);
    EXPECT_GE(board->m_completedDepth, 1);
    ChessMove legal = NOMOVE;
    EXPECT_TRUE(board->isValidTextMove(best.text().c_str(), legal));
}

TEST(ChessSearch, StopFlagEndsAfterTheFirstIteration)
{
    auto board = boardFromFEN("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
    std::atomic<bool> stop{true};
    board->m_stopFlag = &stop;
    board->m_maxDepth = 20;
    board->m_timeLimitMs = 1000000;
    const ChessMove best = searchFrom(*board);
    EXPECT_EQ(board->m_completedDepth, 1);
    EXPECT_FALSE(best.isNull());
}

// Long forcing lines (checks extend the quiescence search) stay inside the
// per-ply tables, whatever depth is asked for.
TEST(ChessSearch, DeepSearchesStayInTheirTables)
{
    const char* const fens[] = {
        "8/8/8/4k3/8/8/8/3QK3 w - - 0 1",
        "6k1/5ppp/8/8/8/8/q4PPP/1Q4K1 w - - 0 1",
        "3k4/8/8/8/8/8/QQ6/K7 w - - 0 1",
        "4k3/8/8/8/8/8/8/4K3 w - - 0 1",
    };
    for (const char* fen : fens) {
        auto board = boardFromFEN(fen);
        ASSERT_TRUE(board) << fen;
        board->m_maxDepth = 1000;
        board->m_timeLimitMs = 150;
        searchFrom(*board);
        EXPECT_LE(board->m_completedDepth, SEARCH_PLY_LIMIT);
    }
}

TEST(ChessSearch, GameOverGivesNoMove)
{
    const char* const over[] = {
        "R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1",  // checkmate
        "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1",     // stalemate
        "4k3/8/8/8/8/8/8/2B1K3 w - - 0 1",    // no mating material
        "4k3/8/8/8/8/8/8/R3K3 w - - 100 90",  // fifty moves
    };
    for (const char* fen : over) {
        auto board = boardFromFEN(fen);
        ASSERT_TRUE(board) << fen;
        int legal = -1;
        ChessMove last = NOMOVE;
        EXPECT_TRUE(board->isEndOfgame(legal, last)) << fen;
        EXPECT_EQ(legal, 0) << fen;
        EXPECT_TRUE(board->think().isNull()) << fen;
    }
    auto board = boardFromFEN("4k3/8/8/8/8/8/8/R3K3 w - - 99 90");
    int legal = 0;
    ChessMove last = NOMOVE;
    EXPECT_FALSE(board->isEndOfgame(legal, last));
    EXPECT_EQ(legal, 15);
}

TEST(ChessSearch, ThreefoldRepetition)
{
    auto board = std::make_unique<ChessBoard>();
    board->init();
    int legal = 0;
    ChessMove last = NOMOVE;
    const char* const shuffle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    std::vector<std::uint64_t> keys;
    for (int round = 0; round < 2; ++round)
        for (const char* text : shuffle) {
            EXPECT_FALSE(board->isEndOfgame(legal, last));
            keys.push_back(board->m_positionKey);
            ChessMove move = NOMOVE;
            ASSERT_TRUE(board->isValidTextMove(text, move));
            board->makeMove(move);
        }
    // The start position for the third time.
    EXPECT_EQ(board->repetitionCount(), 3);
    EXPECT_TRUE(board->isEndOfgame(legal, last));
    EXPECT_EQ(legal, 0);

    // The same verdict from a fresh load with the game's earlier positions, which
    // is how a game hands its history to the engine.
    auto fresh = boardFromFEN("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 8 5");
    fresh->loadGameHistory(keys.data(), static_cast<int>(keys.size()));
    EXPECT_EQ(fresh->repetitionCount(), 3);
    EXPECT_TRUE(fresh->isEndOfgame(legal, last));
    EXPECT_TRUE(fresh->think().isNull());
    // Without the true half-move clock the earlier positions do not count.
    auto reset = boardFromFEN("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 5");
    reset->loadGameHistory(keys.data(), static_cast<int>(keys.size()));
    EXPECT_EQ(reset->repetitionCount(), 1);
}

TEST(ChessSearch, ThirdOccurrenceInsideTheTreeScoresZero)
{
    // Black is a queen down; the current position occurred twice before.
    auto board = boardFromFEN("4k3/8/8/8/8/8/8/Q3K3 b - - 4 20");
    const std::uint64_t here = board->m_positionKey;
    const std::uint64_t keys[] = {here, 1, here, 2};
    board->loadGameHistory(keys, 4);
    EXPECT_EQ(board->alphabetapvs(0, 3, -MATE_SCORE, MATE_SCORE), 0);
    // Without the history the queen counts.
    auto plain = boardFromFEN("4k3/8/8/8/8/8/8/Q3K3 b - - 4 20");
    EXPECT_LT(plain->alphabetapvs(0, 3, -MATE_SCORE, MATE_SCORE), -500);
}

TEST(ChessSearch, StalemateAndMateInsideTheTree)
{
    auto board = boardFromFEN("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1");
    EXPECT_EQ(board->alphabetapvs(0, 2, -MATE_SCORE, MATE_SCORE), 0);
    ASSERT_TRUE(board->fromFEN("R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1"));
    EXPECT_EQ(board->alphabetapvs(0, 2, -MATE_SCORE, MATE_SCORE), -MATE_SCORE);
    EXPECT_EQ(board->alphabetapvs(3, 2, -MATE_SCORE, MATE_SCORE), 3 - MATE_SCORE);
}

TEST(ChessSearch, ImpossiblePositionIsOver)
{
    // White to move with Black's king already in check: nothing to search. The
    // position is loaded square by square, which does not check this.
    int codes[64] = {};
    codes[E1] = WHITE_KING;
    codes[E2] = WHITE_ROOK;
    codes[E8] = BLACK_KING;
    auto board = std::make_unique<ChessBoard>();
    board->initFromSquares(codes, 0, 0, 0, 0, 0);
    int legal = 7;
    ChessMove last = NOMOVE;
    EXPECT_TRUE(board->isEndOfgame(legal, last));
    EXPECT_EQ(legal, 7);
    EXPECT_TRUE(board->think().isNull());

    // Even taking the king keeps the incremental state exact.
    auto before = std::make_unique<ChessBoard>(*board);
    const ChessMove takeKing(E2, E8, WHITE_ROOK, BLACK_KING);
    board->makeMove(takeKing);
    EXPECT_TRUE(board->isConsistent());
    board->unmakeMove(takeKing);
    EXPECT_TRUE(board->samePosition(*before));
}

TEST(ChessSearch, FindsTheWinningCapture)
{
    // The queen on d5 hangs.
    auto board = boardFromFEN("4k3/8/8/3q4/8/8/8/3RK3 w - - 0 1");
    board->m_maxDepth = 4;
    EXPECT_EQ(searchFrom(*board).text(), "d1d5");
    EXPECT_GT(board->m_lastScore, 400);
    EXPECT_GT(board->m_nodeCount, 0u);
}
