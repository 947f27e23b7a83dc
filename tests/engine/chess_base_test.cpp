// The framework chess base and Berolina chess: marks and searched moves against the chess
// engine's legal moves in positions of seeded random games, castling and en passant, the
// search road (undo stack and saved positions) and the Berolina pawns.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <string>

#include "chess_testutil.h"
#include "engine/baseBoard.h"
#include "engine/games/chess/chess.h"
#include "engine/games/chess/chessBase.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

namespace {

// Sets a fresh BerolinaChess into the shared XBase core before a test and puts the former game
// back afterwards. The chess engine's ChessBoard serves as the reference: load copies a position
// from it onto the cells, the game's state and the driver's side, after which marks, move codes or
// counts from the game are compared with it. Positions reach the game through load, which has to
// be called again after the reference board moves. searchPerft plays moves on the cells and takes
// them back, so it leans on the undo stack and the saved positions agreeing.
class ChessBaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core = XBase::me();
        // Remembered before setGame replaces it, because TearDown has to hand the core a game that
        // outlives this fixture.
        previous = core->getGame();
        game = std::make_unique<BerolinaChess>();
        core->setGame(game.get());
        // A fatal failure here leaves SetUp at once and gtest skips the test body, but TearDown
        // still runs.
        ASSERT_TRUE(board().initBoard());
        game->onInit();
        core->m_engine.m_side = 0;
        core->m_engine.m_moveIndex = core->m_engine.m_moveCount = 0;
        core->m_engine.resetMoveGroups();  // as the search does before it lists
        game->onBegin(false);
    }
    // Runs before the fixture's members are destroyed, so the core has let go of the raw pointer
    // by the time the unique_ptr deletes the game.
    void TearDown() override { core->setGame(previous); }

    BaseBoard& board() { return *core->m_pBoard; }
    XEngine& engine() { return core->m_engine; }

    // Puts the engine's position on the cells, with its rights and en passant square.
    void load(const ChessBoard& b)
    {
        // Cells and engine squares share one numbering, 8 * rank + file from a1 = 0, so e4 is 28
        // in both and no conversion is needed.
        for (int i = 0; i < 64; ++i) {
            const int code = b.m_squares[i];
            board().m_cells[i].m_stone = code ? chess::pieceSide(code) : STONE_FREE;
            board().m_cells[i].m_type = code ? zu::intToStoneType(code) : 0;
        }
        // The cells were written directly, behind the game's back, so its bitboards must be
        // brought into line before a move is asked for.
        game->syncBits();
        // The two sides keep opposite senses: the engine stores rights still held, the game stores
        // rights lost. A FEN with "KQ" therefore gives castlingLost[0] = 0 and both lost bits for
        // side 1.
        for (int side = 0; side < 2; ++side) {
            game->m_state.castlingLost[side] = 0;
            if (!(b.m_castleRights[side] & chess::CANCASTLEOO))
                game->m_state.castlingLost[side] |= ChessBase::KING_SIDE_LOST;
            if (!(b.m_castleRights[side] & chess::CANCASTLEOOO))
                game->m_state.castlingLost[side] |= ChessBase::QUEEN_SIDE_LOST;
        }
        // The engine writes 0 for no en passant square, which is unambiguous because a1 can't be
        // one. The game needs -1 for the same thing.
        game->m_state.enPassantCell = b.m_enPassantSquare ? b.m_enPassantSquare : -1;
        engine().m_side = b.m_sideToMove;
    }

    // Leaf count through the search road: every legal move (all promotion pieces) played as
    // a searched move, taken back by the undo stack and the saved position.
    std::uint64_t searchPerft(int depth, int level = 20)
    {
        // Kept in a local because the recursion works with the other side in m_side, and it has to
        // be put back before the next sibling move.
        const STONE side = engine().m_side;
        MyChessMove moves[chess::MAX_MOVES];
        const int n = game->legalMoves(side, moves, true);
        // The last ply is counted and not played, so a depth of 3 plays two plies and adds up the
        // list lengths found there.
        if (depth == 1)
            return static_cast<std::uint64_t>(n);
        std::uint64_t total = 0;
        // One save serves the whole loop and is restored after each move. The level drops with the
        // depth, so a call with depth 3 saves in 20 and its children in 19 without overwriting it.
        game->savePosition(level);
        for (int i = 0; i < n; ++i) {
            // The stack height before the move is where fromStack must unwind to; entries below it
            // belong to moves further up the tree.
            const int mark = board().m_stackCount;
            // onMove gets two cells and no piece choice, so the promotion piece travels through
            // the engine. Writing 0 for other moves keeps a previous choice from lingering.
            engine().m_promotionType = moves[i].isPromotion() ? zu::intToStoneType(moves[i].promotion()) : 0;
            const MoveCode code =
                game->onMove(MOVE_SEARCH, &board().m_cells[moves[i].to()], &board().m_cells[moves[i].from()]);
            EXPECT_NE(code, MOVE_REJECTED);
            // onMove leaves the side to move alone, so the caller switches it for the reply.
            engine().m_side = side ^ 1;
            total += searchPerft(depth - 1, level - 1);
            engine().m_side = side;
            // Two halves of one take-back: the stack returns the cells, the saved position returns
            // the game's own state. Leaving out either would let the next sibling start from a
            // mixed position.
            board().fromStack(mark);
            game->restPosition(level);
        }
        return total;
    }

    XBase* core = nullptr;
    BaseGame* previous = nullptr;
    std::unique_ptr<BerolinaChess> game;
};

}  // namespace

TEST_F(ChessBaseTest, IdentityOfBerolinaChess)
{
    EXPECT_EQ(game->m_gameCode, 243);
    EXPECT_EQ(game->m_levelCount, 7);
    EXPECT_EQ(game->m_depthOffset, 0);
    EXPECT_EQ(game->m_helpPage, "berolina_chess");
    // With the flag off, the class plays by ordinary pawn rules. The tests that compare it with
    // the chess engine depend on this default.
    EXPECT_FALSE(game->m_berolina);
    EXPECT_EQ(game->getMaxMovesForSearch(1), 2);
    EXPECT_EQ(game->getMaxMovesForSearch(5), 5);
}

TEST_F(ChessBaseTest, MarksAreTheEngineLegalMovesAlongRandomGames)
{
    // A fixed seed with plain rng() % n gives the same games on every run and platform, since the
    // standard fixes the output of mt19937.
    std::mt19937 rng(4242);
    const char* const starts[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    };
    int positions = 0;
    for (int g = 0; g < 12; ++g) {
        auto b = chesstest::boardFromFEN(starts[g % 3]);
        ASSERT_TRUE(b);
        for (int ply = 0; ply < 120; ++ply) {
            load(*b);
            ChessMove legal[chess::MAX_MOVES];
            const int n = b->generateLegal(legal);
            // Sets of from-to pairs, because a cell carries one mark: four promotions on the same
            // square count as one pair on both sides of the comparison.
            std::set<std::pair<int, int>> expected, marked;
            for (int i = 0; i < n; ++i)
                expected.insert({legal[i].from(), legal[i].to()});
            for (int from = 0; from < 64; ++from) {
                if (board().m_cells[from].m_stone != b->m_sideToMove)
                    continue;
                // All 64 marks are read after each selection, so selecting a piece must also clear
                // the marks of the piece before it.
                game->onSelectCell(&board().m_cells[from], b->m_sideToMove);
                for (int to = 0; to < 64; ++to)
                    if (board().m_cells[to].m_available == CELL_AVAILABLE)
                        marked.insert({from, to});
            }
            // Compared before the test for an empty list, so mates and stalemates are checked too,
            // as two empty sets.
            ASSERT_EQ(marked, expected) << b->toFEN();
            ++positions;
            // Also keeps the modulo below from dividing by zero.
            if (n == 0)
                break;
            b->makeMove(legal[rng() % n]);
        }
    }
    // Guards against games that end early and leave little tested; the ceiling is 12 * 120 = 1440
    // positions.
    EXPECT_GT(positions, 600);
}

TEST_F(ChessBaseTest, SearchedMovesAndTheirTakeBackMatchTheEnginePerft)
{
    struct Case {
        const char* fen;
        int depth;
    };
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 3},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3},
        {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 4},
    };
    for (const Case& c : cases) {
        auto b = chesstest::boardFromFEN(c.fen);
        ASSERT_TRUE(b);
        load(*b);
        const int stack = board().m_stackCount;
        EXPECT_EQ(searchPerft(c.depth), b->perft(c.depth)) << c.fen;
        EXPECT_EQ(board().m_stackCount, stack);
        // Everything is back: cells and bitboards.
        for (int i = 0; i < 64; ++i)
            EXPECT_EQ(zu::chessTypeToInt(board().m_cells[i].m_stone, board().m_cells[i].m_type), b->m_squares[i]) << i;
        // Copied before syncBits, which rebuilds the bitboards from the cells. Equality then shows
        // that the restored bitboards still fit the board.
        const ChessBase::State before = game->m_state;
        game->syncBits();
        EXPECT_EQ(before.sides[0], game->m_state.sides[0]);
        EXPECT_EQ(before.sides[1], game->m_state.sides[1]);
    }
}

TEST_F(ChessBaseTest, RealMovesCastleTakeEnPassantAndEndTheGame)
{
    // Takes from before to, while onMove wants the destination first. The side changes on
    // MOVE_DONE alone, so after a refused or final move the mover is still on turn.
    auto play = [this](int from, int to) {
        const MoveCode code = game->onMove(MOVE_REAL, &board().m_cells[to], &board().m_cells[from]);
        if (code == MOVE_DONE)
            engine().m_side ^= 1;
        return code;
    };
    // 1. e4 d5 2. e5 f5 3. exf6 (en passant).
    EXPECT_EQ(play(12, 28), MOVE_DONE);
    EXPECT_EQ(play(51, 35), MOVE_DONE);
    EXPECT_EQ(play(28, 36), MOVE_DONE);
    EXPECT_EQ(play(53, 37), MOVE_DONE);
    EXPECT_EQ(play(36, 45), MOVE_DONE);
    // The captured pawn stood on f5 (37), beside the capturing pawn's path and not on its target
    // f6 (45), so it has to be removed separately.
    EXPECT_EQ(board().m_cells[37].m_stone, STONE_FREE);
    // 3... Nh6 4. Nf3 e6 5. Bc4 Be7 6. O-O: the rook comes to f1.
    EXPECT_EQ(play(62, 47), MOVE_DONE);
    EXPECT_EQ(play(6, 21), MOVE_DONE);
    EXPECT_EQ(play(52, 44), MOVE_DONE);
    EXPECT_EQ(play(5, 26), MOVE_DONE);
    EXPECT_EQ(play(61, 52), MOVE_DONE);
    EXPECT_EQ(play(4, 6), MOVE_DONE);
    EXPECT_EQ(board().m_cells[5].m_type, 7);
    EXPECT_EQ(board().m_cells[7].m_stone, STONE_FREE);
    // Castling short uses up the long right as well, because the king has moved.
    EXPECT_EQ(game->m_state.castlingLost[0], ChessBase::KING_SIDE_LOST | ChessBase::QUEEN_SIDE_LOST);
    EXPECT_EQ(play(60, 62), MOVE_DONE);
    EXPECT_EQ(board().m_cells[61].m_type, 7);
    // A move of the side not to move and an illegal move change nothing.
    EXPECT_EQ(game->onMove(MOVE_REAL, &board().m_cells[40], &board().m_cells[48]), MOVE_REJECTED);
    // d2 to d5 is three squares, which no pawn may do.
    EXPECT_EQ(play(11, 35), MOVE_REJECTED);
    EXPECT_EQ(board().m_cells[11].m_stone, 0);

    // Mate scores 3, stalemate 4.
    auto mate = chesstest::boardFromFEN("7k/8/5KQ1/8/8/8/8/8 w - - 0 1");
    load(*mate);
    EXPECT_EQ(play(46, 54), MOVE_WON);
    auto stale = chesstest::boardFromFEN("7k/8/5K2/6Q1/8/8/8/8 w - - 0 1");
    load(*stale);
    // Classifying reports the draw without playing it. The same queen move is then played for
    // real, which works only if she is still on g5.
    EXPECT_EQ(game->onMove(MOVE_CLASSIFY, &board().m_cells[46], &board().m_cells[38]), MOVE_DRAWN);
    EXPECT_EQ(play(38, 46), MOVE_DRAWN);
}

TEST_F(ChessBaseTest, ClassifiedMovesAreValuedForTheMover)
{
    auto b = chesstest::boardFromFEN("4k3/8/8/3q4/8/8/3R4/4K3 w - - 0 1");
    load(*b);
    ASSERT_EQ(game->onMove(MOVE_CLASSIFY, &board().m_cells[35], &board().m_cells[11]), MOVE_DONE);
    // Copied out because the next classification overwrites m_moveValue.
    const double capture = game->m_moveValue;
    EXPECT_EQ(game->m_forcing, 1);
    ASSERT_EQ(game->onMove(MOVE_CLASSIFY, &board().m_cells[8], &board().m_cells[11]), MOVE_DONE);
    // Winning the queen on d5 must beat the quiet Ra2 by more than 20 * 500 = 10000.
    EXPECT_GT(capture, game->m_moveValue + 20 * 500);
    EXPECT_EQ(game->m_forcing, 0);
    // The classification leaves no trace.
    const ChessBase::State before = game->m_state;
    game->syncBits();
    EXPECT_EQ(before.sides[0], game->m_state.sides[0]);
    EXPECT_EQ(before.sides[1], game->m_state.sides[1]);

    std::stringstream desc;
    game->onDesc(desc, nullptr, nullptr);
    // rfind with start position 0 can match only at the beginning, so this tests a prefix and lets
    // further text follow. The pairs read White, Black.
    EXPECT_EQ(desc.str().rfind("Totals:Pawn: 0,0\nKnights: 0,0\nBishops: 0,0\nRooks: 1,0\nQueens: 0,1\n", 0), 0U)
        << desc.str();
}

TEST_F(ChessBaseTest, ComputerListOffersQueenAndRookPromotions)
{
    auto b = chesstest::boardFromFEN("8/1P4k1/8/8/8/8/6K1/8 w - - 0 1");
    load(*b);
    GAMEMOVE list[64];
    const int n = game->getListMoves(list, 0);
    std::set<STONE_TYPE> promotions;
    for (int i = 0; i < n; ++i)
        if (list[i].from == 49)
            promotions.insert(list[i].type);
    // Type 7 is the rook and 8 the queen; knight and bishop promotions are legal here but left out
    // of the computer's list.
    EXPECT_EQ(promotions, (std::set<STONE_TYPE>{7, 8}));
    EXPECT_EQ(n, 2 + 8);  // two promotions, eight king moves
}

TEST_F(ChessBaseTest, SetupNeedsOneKingEachAndTheOtherSideOutOfCheck)
{
    auto put = [this](const char* fen) {
        auto b = chesstest::boardFromFEN(fen);
        if (b)
            load(*b);
    };
    board().m_setupState = 1;
    board().m_setupSide = 0;
    put("4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1");
    EXPECT_TRUE(game->isSetupModeDone());
    EXPECT_EQ(game->m_state.castlingLost[0], 0);
    EXPECT_EQ(game->m_state.castlingLost[1], ChessBase::KING_SIDE_LOST | ChessBase::QUEEN_SIDE_LOST);
    // Turns the king on e1 into a queen, leaving the rest of the position as it was.
    board().m_cells[4].m_type = 8;  // no white king
    EXPECT_FALSE(game->isSetupModeDone());
    // The text gives Black the move because fromFEN refuses a position whose waiting side is in
    // check. The verdict follows m_setupSide, still 0 here.
    put("4k3/4R3/8/8/8/8/8/4K3 b - - 0 1");
    EXPECT_FALSE(game->isSetupModeDone());  // White to move, Black in check
    board().m_setupSide = 1;
    EXPECT_TRUE(game->isSetupModeDone());
    // The board belongs to the shared core and outlives this test, so set-up mode must not leak
    // into the next one.
    board().m_setupState = 0;
}

TEST_F(ChessBaseTest, BerolinaPawnsStepDiagonallyAndTakeStraightAhead)
{
    game->m_berolina = true;
    game->onBegin(false);
    MyChessMove moves[chess::MAX_MOVES];
    // Edge pawns lose steps: 8 * 2 - 2 = 14 single ones, and 8 * 2 - 4 = 12 double ones, as the a,
    // b, g and h pawns have one each.
    EXPECT_EQ(game->legalMoves(0, moves), 30);  // 14 single and 12 double diagonal steps, 4 knight moves
    // A pawn on e4 takes on e5 and not on d5 or f5; it steps to d5 and f5 when free.
    auto b = chesstest::boardFromFEN("4k3/8/8/3pp3/4P3/8/8/4K3 w - - 0 1");
    load(*b);
    game->onSelectCell(&board().m_cells[28], 0);
    std::set<int> targets;
    for (int i = 0; i < 64; ++i)
        if (board().m_cells[i].m_available == CELL_AVAILABLE)
            targets.insert(i);
    EXPECT_EQ(targets, (std::set<int>{36, 37}));  // takes e5, steps to f5 (d5 is held)
    game->m_berolina = false;
}
