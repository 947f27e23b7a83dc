// The chess game class: marks, moves on the cells, castling rights, en passant, promotion,
// the FEN text with its clocks, the draw rules across the game and the set-up check.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "chess_game_fixture.h"
#include "engine/myMenuP.h"

namespace {

constexpr const char* START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

struct PickerAgent : MenuAgent {
    void runSelectStoneDialog() override { ++opened; }
    int opened = 0;
};

}  // namespace

TEST(ChessPieceMapping, TypesAndCodesRoundTrip)
{
    const int white[] = {0, 0, 0, 0, 1, 5, 3, 6, 7, 2};  // by STONE_TYPE 0..9
    for (STONE_TYPE t = 4; t <= 9; ++t) {
        EXPECT_EQ(zu::chessTypeToInt(0, t), white[t]);
        EXPECT_EQ(zu::chessTypeToInt(1, t), white[t] + 8);
        EXPECT_EQ(zu::intToStoneType(white[t]), t);
        EXPECT_EQ(zu::intToStoneType(white[t] + 8), t);
    }
    EXPECT_EQ(zu::chessTypeToInt(STONE_FREE, 8), 0);
    EXPECT_EQ(zu::chessTypeToInt(0, 3), 0);
    EXPECT_EQ(zu::chessTypeToInt(0, 10), 0);
    for (int code : {0, 4, 8, 12, 16, -1})
        EXPECT_EQ(zu::intToStoneType(code), 0) << code;
}

TEST_F(ChessGameTest, IdentityAndStartPosition)
{
    EXPECT_EQ(chess->m_gameCode, 1);
    EXPECT_EQ(chess->m_levelCount, 11);
    EXPECT_EQ(chess->m_notation, 9);
    EXPECT_EQ(chess->m_openingsKind, 3);
    EXPECT_FALSE(chess->isStoneInfo());
    EXPECT_EQ(chess->fen(), START);
    std::stringstream out;
    chess->toFEN(out);
    EXPECT_EQ(out.str(), START);
}

TEST_F(ChessGameTest, SelectingAPieceMarksItsLegalTargetsOnly)
{
    EXPECT_EQ(chess->onSelectCell(cell("g1"), 0), 1);
    int marked = 0;
    for (int i = 0; i < 64; ++i)
        marked += board().m_cells[i].m_available == CELL_AVAILABLE;
    EXPECT_EQ(marked, 2);
    EXPECT_EQ(cell("f3")->m_available, CELL_AVAILABLE);
    EXPECT_EQ(cell("h3")->m_available, CELL_AVAILABLE);

    // A pinned knight offers nothing; the king may not step into check.
    ASSERT_TRUE(chess->loadFEN("4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1"));
    chess->onSelectCell(cell("e2"), 0);
    for (int i = 0; i < 64; ++i)
        EXPECT_NE(board().m_cells[i].m_available, CELL_AVAILABLE) << i;
    chess->onSelectCell(cell("e1"), 0);
    EXPECT_EQ(cell("d1")->m_available, CELL_AVAILABLE);
    EXPECT_EQ(cell("d2")->m_available, CELL_AVAILABLE);
    EXPECT_NE(cell("e2")->m_available, CELL_AVAILABLE);  // own piece
    EXPECT_EQ(chess->onSelectCell(nullptr, 0), 0);
}

TEST_F(ChessGameTest, FenTellsEnPassantOnlyWhenItCanBeTaken)
{
    ASSERT_EQ(play("e2e4"), MOVE_DONE);
    EXPECT_EQ(chess->fen(), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
    ASSERT_EQ(playAll("d7d5 e4e5 f7f5"), MOVE_DONE);
    EXPECT_EQ(chess->fen(), "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3");
    EXPECT_EQ(chess->m_enPassantCell, 45);

    // The capture removes the pawn that passed; the chance is gone a move later.
    ASSERT_EQ(play("e5f6"), MOVE_DONE);
    EXPECT_EQ(cell("f5")->m_stone, STONE_FREE);
    EXPECT_EQ(cell("f6")->m_stone, 0);
    EXPECT_EQ(cell("e5")->m_stone, STONE_FREE);
    EXPECT_EQ(chess->fen(), "rnbqkbnr/ppp1p1pp/5P2/3p4/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 3");
}

TEST_F(ChessGameTest, EnPassantOfAPinnedPawnIsNotOffered)
{
    // After d7d5 the e5 pawn could take on d6, but it guards its king against the rook.
    ASSERT_TRUE(chess->loadFEN("4r1k1/3p4/8/4P3/8/8/8/4K3 b - - 0 1"));
    ASSERT_EQ(play("d7d5"), MOVE_DONE);
    EXPECT_EQ(chess->fen(), "4r1k1/8/8/3pP3/8/8/8/4K3 w - - 0 2");
    EXPECT_EQ(play("e5d6"), MOVE_REJECTED);
}

TEST_F(ChessGameTest, CastlingMovesTheRookAndEndsTheRights)
{
    ASSERT_EQ(playAll("e2e4 e7e5 g1f3 b8c6 f1c4 g8f6"), MOVE_DONE);
    ASSERT_EQ(play("e1g1"), MOVE_DONE);
    EXPECT_EQ(cell("g1")->m_type, 9);
    EXPECT_EQ(cell("f1")->m_type, 7);
    EXPECT_EQ(cell("f1")->m_stone, 0);
    EXPECT_EQ(cell("h1")->m_stone, STONE_FREE);
    EXPECT_EQ(chess->fen(), "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQ1RK1 b kq - 5 4");

    // A rook that leaves its corner ends castling on that side only.
    ASSERT_EQ(play("h8g8"), MOVE_DONE);
    EXPECT_NE(chess->fen().find(" w q - 6 5"), std::string::npos) << chess->fen();
}

TEST_F(ChessGameTest, CastlingOutOfOrThroughCheckIsRefused)
{
    ASSERT_TRUE(chess->loadFEN("r3k2r/8/8/8/8/8/5r2/R3K2R w KQkq - 0 1"));
    EXPECT_EQ(play("e1g1"), MOVE_REJECTED);  // f1 is attacked
    ASSERT_EQ(play("e1c1"), MOVE_DONE);
    EXPECT_EQ(cell("d1")->m_type, 7);
    EXPECT_EQ(cell("a1")->m_stone, STONE_FREE);
}

TEST_F(ChessGameTest, PromotionWaitsForThePickerAndMakesTheChosenPiece)
{
    ASSERT_TRUE(chess->loadFEN("8/1P4k1/8/8/8/8/6K1/8 w - - 0 1"));
    PickerAgent agent;
    core->setWindowAgent(&agent);
    EXPECT_FALSE(chess->onSelectMove(cell("b8"), cell("b7")));
    EXPECT_EQ(agent.opened, 1);
    EXPECT_EQ(core->m_mode, MODE_PROMOTION);
    EXPECT_TRUE(chess->onSelectMove(cell("h2"), cell("g2")));
    core->setWindowAgent(nullptr);
    core->setMode(MODE_PLAY);

    ASSERT_EQ(play("b7b8r"), MOVE_DONE);
    EXPECT_EQ(cell("b8")->m_type, 7);
    EXPECT_EQ(chess->fen(), "1R6/6k1/8/8/8/8/6K1/8 b - - 0 1");
}

TEST_F(ChessGameTest, IllegalMovesChangeNothing)
{
    EXPECT_EQ(play("e2e5"), MOVE_REJECTED);
    EXPECT_EQ(play("e7e5"), MOVE_REJECTED);  // not the side to move
    EXPECT_EQ(chess->onMove(MOVE_REAL, cell("e2"), cell("e2")), MOVE_REJECTED);
    EXPECT_EQ(chess->onMove(MOVE_REAL, nullptr, cell("e2")), MOVE_REJECTED);
    EXPECT_EQ(chess->onMove(MOVE_REPLAY, cell("e4"), nullptr), MOVE_REJECTED);
    EXPECT_EQ(chess->fen(), START);
}

TEST_F(ChessGameTest, ClassifyingValuesTheMoveAndLeavesTheBoard)
{
    ASSERT_EQ(playAll("f2f3 e7e5 g2g4"), MOVE_DONE);
    const std::string before = chess->fen();
    EXPECT_EQ(chess->onMove(MOVE_CLASSIFY, cell("h4"), cell("d8")), MOVE_WON);
    EXPECT_EQ(chess->onMove(MOVE_CLASSIFY, cell("d5"), cell("d7")), MOVE_DONE);
    EXPECT_EQ(chess->onMove(MOVE_CLASSIFY, cell("d4"), cell("d7")), MOVE_REJECTED);
    EXPECT_EQ(chess->fen(), before);

    // Winning a queen is worth more to the mover than a quiet move.
    ASSERT_TRUE(chess->loadFEN("4k3/8/8/3q4/8/8/3R4/4K3 w - - 0 1"));
    chess->onMove(MOVE_CLASSIFY, cell("d5"), cell("d2"));
    const double capture = chess->m_moveValue;
    chess->onMove(MOVE_CLASSIFY, cell("a2"), cell("d2"));
    EXPECT_GT(capture, chess->m_moveValue + 500);
}

TEST_F(ChessGameTest, MateWinsAndStalemateDraws)
{
    EXPECT_EQ(playAll("f2f3 e7e5 g2g4 d8h4", MOVE_DONE), MOVE_WON);

    ASSERT_TRUE(chess->loadFEN("7k/8/5KQ1/8/8/8/8/8 w - - 0 1"));
    EXPECT_EQ(play("g6g7"), MOVE_WON);
    ASSERT_TRUE(chess->loadFEN("7k/8/5K2/6Q1/8/8/8/8 w - - 0 1"));
    EXPECT_EQ(play("g5g6"), MOVE_DRAWN);
    // A capture that leaves bare kings is a dead position; one that leaves a rook is not.
    ASSERT_TRUE(chess->loadFEN("8/8/8/3k4/8/3r4/4K3/8 w - - 0 1"));
    EXPECT_EQ(play("e2d3"), MOVE_DRAWN);
    ASSERT_TRUE(chess->loadFEN("8/8/8/3k4/3n4/8/8/3RK3 w - - 0 1"));
    EXPECT_EQ(play("d1d4"), MOVE_DONE);
}

TEST_F(ChessGameTest, ThreefoldRepetitionDrawsAcrossTheGame)
{
    // The start position stands for the third time after the eighth ply.
    ASSERT_EQ(playAll("g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1"), MOVE_DONE);
    EXPECT_EQ(chess->repetitions(), 2);
    EXPECT_EQ(play("f6g8"), MOVE_DRAWN);
}

TEST_F(ChessGameTest, RepetitionCountsThePositionAfterADoubleStepWhenNoCaptureIsPossible)
{
    // After 1. e4 no pawn can take en passant, so that position recurs after 3. Ng1 and
    // 5. Ng1: drawn, although the text after 1. e4 once named e3 in older readings.
    ASSERT_EQ(playAll("e2e4 g8f6 g1f3 f6g8 f3g1 g8f6 g1f3 f6g8"), MOVE_DONE);
    EXPECT_EQ(play("f3g1"), MOVE_DRAWN);
}

TEST_F(ChessGameTest, PerpetualCheckIsDrawnByRepetition)
{
    // The checking queen and the fleeing king repeat; the checking move is the drawing one.
    ASSERT_TRUE(chess->loadFEN("1Q4k1/5pp1/7p/8/8/8/8/6K1 b - - 0 1"));
    ASSERT_EQ(playAll("g8h7 b8b1 h7g8 b1b8 g8h7 b8b1 h7g8"), MOVE_DONE) << chess->fen();
    EXPECT_EQ(play("b1b8"), MOVE_DRAWN);
}

TEST_F(ChessGameTest, FiftyMoveRuleCountsFromTheLastCaptureOrPawnMove)
{
    ASSERT_TRUE(chess->loadFEN("4k3/8/8/8/8/8/r7/R3K3 w - - 97 60"));
    EXPECT_EQ(chess->halfMoveClock(), 97);
    ASSERT_EQ(playAll("a1b1 a2c2"), MOVE_DONE);
    EXPECT_EQ(chess->fen(), "4k3/8/8/8/8/8/2r5/1R2K3 w - - 99 61");
    EXPECT_EQ(play("b1b2"), MOVE_DRAWN);

    // A capture starts the count again.
    ASSERT_TRUE(chess->loadFEN("4k3/8/8/8/8/8/r7/R3K3 w - - 99 60"));
    EXPECT_EQ(play("a1a2"), MOVE_DONE);
    EXPECT_EQ(chess->halfMoveClock(), 0);

    // Mate on the hundredth ply still wins.
    ASSERT_TRUE(chess->loadFEN("k7/8/1K6/8/8/8/8/7R w - - 99 80"));
    EXPECT_EQ(play("h1h8"), MOVE_WON);
}

TEST_F(ChessGameTest, FenCountsHalfMovesAndFullMoves)
{
    ASSERT_EQ(play("g1f3"), MOVE_DONE);
    EXPECT_EQ(chess->fen(), "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R b KQkq - 1 1");
    ASSERT_EQ(playAll("b8c6 f3g1"), MOVE_DONE);
    EXPECT_EQ(chess->fen(), "r1bqkbnr/pppppppp/2n5/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 3 2");
    ASSERT_EQ(play("e7e5"), MOVE_DONE);
    EXPECT_EQ(chess->fen(), "r1bqkbnr/pppp1ppp/2n5/4p3/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 3");

    // With Black to move first the move number turns after Black's move.
    ASSERT_TRUE(chess->loadFEN("4k3/8/8/8/8/8/8/4K2R b K - 12 40"));
    ASSERT_EQ(play("e8d7"), MOVE_DONE);
    EXPECT_EQ(chess->fen(), "8/3k4/8/8/8/8/8/4K2R w K - 13 41");
}

TEST_F(ChessGameTest, SetupNeedsOneKingEachAndTheOtherSideOutOfCheck)
{
    auto place = [this](const char* const* pieces) {
        for (int i = 0; i < 64; ++i)
            board().m_cells[i].m_stone = STONE_FREE;
        for (; *pieces; ++pieces) {
            const std::string p = *pieces;  // "Ke1" white, "ke8" black
            const std::string letters = "pbnrqk";
            CELL* c = cell(p.substr(1));
            c->m_stone = std::isupper(static_cast<unsigned char>(p[0])) ? 0 : 1;
            c->m_type = 4 + static_cast<int>(letters.find(static_cast<char>(std::tolower(p[0]))));
        }
    };
    board().m_setupState = 1;
    board().m_setupSide = 0;

    const char* twoKings[] = {"Ke1", "Kd1", "ke8", nullptr};
    place(twoKings);
    EXPECT_FALSE(chess->isSetupModeDone());
    const char* noBlackKing[] = {"Ke1", "Qd1", nullptr};
    place(noBlackKing);
    EXPECT_FALSE(chess->isSetupModeDone());
    const char* pawnOnLastRank[] = {"Ke1", "ke8", "Pa8", nullptr};
    place(pawnOnLastRank);
    EXPECT_FALSE(chess->isSetupModeDone());
    // White to move while Black's king stands in check: White could take it.
    const char* otherInCheck[] = {"Ke1", "Re7", "ke8", nullptr};
    place(otherInCheck);
    EXPECT_FALSE(chess->isSetupModeDone());
    board().m_setupSide = 1;  // with Black to move the same position is fine
    EXPECT_TRUE(chess->isSetupModeDone());

    // Castling rights follow king and rook on their home squares.
    board().m_setupSide = 0;
    const char* castles[] = {"Ke1", "Rh1", "Ra2", "ke8", "ra8", "rh7", nullptr};
    place(castles);
    ASSERT_TRUE(chess->isSetupModeDone());
    board().m_setupState = 2;
    engine().m_side = 0;
    engine().m_moveIndex = 0;
    EXPECT_EQ(chess->fen(), "r3k3/7r/8/8/8/8/R7/4K2R w Kq - 0 1");
    ASSERT_EQ(play("e1g1"), MOVE_DONE);
    EXPECT_EQ(cell("f1")->m_type, 7);
    board().m_setupState = 0;
}

TEST_F(ChessGameTest, LevelSetsTheSearchDepth)
{
    chess->m_level = 4;
    engine().m_timeLimit = 0;
    chess->search();
    EXPECT_EQ(chess->m_engine->m_maxDepth, 5);
    EXPECT_EQ(chess->m_engine->m_completedDepth, 5);
    ASSERT_TRUE(board().m_from && board().m_to);
    GAMEMOVE const& root = engine().m_pv[XEngine::LEVELS - 1];
    EXPECT_EQ(root.from, board().m_from->m_index);
    EXPECT_EQ(root.to, board().m_to->m_index);
    EXPECT_GT(engine().m_nodes, 0);
    EXPECT_EQ(play(std::string(chess::SQUARENAME[root.from]) + chess::SQUARENAME[root.to]), MOVE_DONE);
    engine().m_timeLimit = 120;
    chess->m_level = 2;
}

TEST_F(ChessGameTest, AFinishedGameHandsNoMoveToTheFramework)
{
    ASSERT_EQ(playAll("f2f3 e7e5 g2g4 d8h4", MOVE_DONE), MOVE_WON);
    chess->search();
    EXPECT_EQ(board().m_from, nullptr);
    EXPECT_EQ(board().m_to, nullptr);
    EXPECT_EQ(engine().m_pv[XEngine::LEVELS - 1].to, -1);
}

TEST_F(ChessGameTest, TheComputerPromotesWithThePieceItChose)
{
    ASSERT_TRUE(chess->loadFEN("8/5P1k/8/8/8/8/8/K7 w - - 0 1"));
    chess->m_level = 2;
    chess->search();
    ASSERT_TRUE(board().m_from && board().m_to);
    EXPECT_EQ(board().m_to->m_index, 61);
    EXPECT_EQ(engine().m_promotionType, 8);
    EXPECT_EQ(engine().m_pv[XEngine::LEVELS - 1].type, 8);
}
