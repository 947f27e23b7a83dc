// Chess through the move driver, headless: real moves with the game end they cause,
// navigation in the history, book moves and computer moves at every level.
#include <gtest/gtest.h>

#include <QFile>

#include <cctype>
#include <initializer_list>
#include <memory>
#include <utility>

#include <string>

#include "base/myMessages.h"
#include "chess_game_fixture.h"
#include "engine/myNetClient.h"
#include "engine/openingFile.h"
#include "support/recordingEnv.h"

namespace {

class ChessDriverTest : public ChessGameTest {
protected:
    void SetUp() override
    {
        ChessGameTest::SetUp();
        XEngine& e = engine();
        e.m_animate = false;
        e.m_interactive = false;
        e.m_endHandling = true;
        e.m_computerDue = false;
        e.m_thinking = false;
        e.m_timeLimit = 0;
        board().m_players[0].m_isComputer = board().m_players[1].m_isComputer = 0;
        level = chess->m_level;
        e.startNewGame();
    }
    void TearDown() override
    {
        XEngine& e = engine();
        e.m_animate = true;
        e.m_interactive = true;
        e.m_timeLimit = 120;
        e.m_computerDue = false;
        chess->m_level = level;
        chess->m_openings.clear();
        chess->m_openingsLoaded = false;
        core->setMode(MODE_PLAY);
        ChessGameTest::TearDown();
    }

    // A real move through the driver, as a click would make it.
    MoveCode drive(const std::string& move)
    {
        engine().m_promotionType = 0;
        if (move.size() > 4)
            engine().m_promotionType = move[4] == 'q' ? 8 : move[4] == 'r' ? 7 : move[4] == 'b' ? 5 : 6;
        return engine().doMove(MOVE_REAL, cell(move.substr(2, 2)), cell(move.substr(0, 2)));
    }
    MoveCode driveAll(const std::string& moves)
    {
        MoveCode code = MOVE_DONE;
        for (std::size_t p = 0; p < moves.size() && code == MOVE_DONE;) {
            std::size_t q = moves.find(' ', p);
            if (q == std::string::npos)
                q = moves.size();
            code = drive(moves.substr(p, q - p));
            p = q + 1;
        }
        return code;
    }
    void expectDrawn()
    {
        EXPECT_EQ(engine().m_lastCode, MOVE_DRAWN);
        EXPECT_EQ(engine().m_winner, 2);
        EXPECT_EQ(chess->m_result, 2);
        EXPECT_TRUE(chess->m_gameOver);
        EXPECT_EQ(core->m_mode, MODE_GAME_OVER);
    }

    int level = 2;
};

// A recording environment with sound on, for as long as it lives.
class SoundScope {
public:
    SoundScope() : m_core(*XBase::me())
    {
        m_core.m_pEnv = &env;
        m_core.m_sound = true;
    }
    ~SoundScope()
    {
        m_core.m_pEnv = nullptr;
        m_core.m_sound = false;
    }
    SoundScope(SoundScope const&) = delete;
    SoundScope& operator=(SoundScope const&) = delete;

    RecordingEnv env;

private:
    XBase& m_core;
};

std::string moveText(int from, int to) { return std::string(chess::SQUARENAME[from]) + chess::SQUARENAME[to]; }
std::string moveText(GAMEMOVE const& m) { return moveText(m.from, m.to); }
std::string moveText(XMoveH const& m) { return moveText(m.from, m.to); }

}  // namespace

TEST_F(ChessDriverTest, ThreefoldRepetitionEndsTheGameDrawn)
{
    ASSERT_EQ(driveAll("g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1"), MOVE_DONE);
    EXPECT_EQ(drive("f6g8"), MOVE_DRAWN);
    expectDrawn();
    EXPECT_EQ(engine().m_history[7].key, engine().m_history[3].key);
}

TEST_F(ChessDriverTest, RepetitionsSurviveGoingBackAndForth)
{
    ASSERT_EQ(driveAll("g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1"), MOVE_DONE);
    ASSERT_TRUE(engine().back(false, 3));
    EXPECT_EQ(engine().m_moveIndex, 4);
    ASSERT_TRUE(engine().forward(false, 3));
    EXPECT_EQ(chess->repetitions(), 2);
    EXPECT_EQ(drive("f6g8"), MOVE_DRAWN);
    expectDrawn();
}

TEST_F(ChessDriverTest, FiftyMovesWithoutCaptureOrPawnMoveEndTheGameDrawn)
{
    ASSERT_TRUE(chess->loadFEN("4k3/8/8/8/8/8/r7/R3K3 w - - 98 70"));
    ASSERT_EQ(drive("a1b1"), MOVE_DONE);
    EXPECT_EQ(drive("a2c2"), MOVE_DRAWN);
    expectDrawn();
}

TEST_F(ChessDriverTest, MateEndsTheGameWonByTheMover)
{
    EXPECT_EQ(driveAll("f2f3 e7e5 g2g4 d8h4"), MOVE_WON);
    EXPECT_EQ(engine().m_winner, 1);
    EXPECT_EQ(chess->m_result, 1);
    // The driver's side stays with the mover; the text has the mated side to move.
    EXPECT_EQ(engine().m_side, 1);
    EXPECT_EQ(chess->fen(), "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3");
    // The move list names the promotion-free moves square to square.
    std::string text;
    core->movesToString(text);
    EXPECT_EQ(text, "f2-f3,e7-e5,g2-g4,d8-h4");
}

namespace {

class SentMoves : public MyNetClient {
public:
    bool doMove(char const* move) override
    {
        sent.push_back(move);
        return true;
    }
    std::vector<std::string> sent;
};

}  // namespace

// The move list writes a promotion with the piece's capital; a chess server is sent the
// first side's promotion as it always was, in small letters.
TEST_F(ChessDriverTest, APromotionIsListedWithACapitalAndSentToTheServerAsBefore)
{
    ASSERT_TRUE(chess->loadFEN("8/1P4k1/8/8/8/8/6K1/8 w - - 0 1"));
    SentMoves server;
    server.m_playing = true;
    server.m_mySide = 0;
    MyNetClient::m_pNetClient = &server;
    engine().m_promotionType = 6;
    const MoveCode code = engine().doMove(MOVE_REAL, cell("b8"), cell("b7"));
    MyNetClient::m_pNetClient = nullptr;
    XBase::me()->setMode(MODE_PLAY);
    EXPECT_NE(code, MOVE_REJECTED);
    std::string text;
    core->movesToString(text);
    EXPECT_EQ(text, "b7-b8=N");
    EXPECT_EQ(server.sent, std::vector<std::string>{"b7-b8=n"});
}

TEST_F(ChessDriverTest, ThePromotionPickerPlaysTheWaitingMoveWithTheChosenPiece)
{
    ASSERT_TRUE(chess->loadFEN("8/1P4k1/8/8/8/8/6K1/8 w - - 0 1"));
    // What the picker does once the user has chosen the rook.
    engine().m_promotionType = 7;
    EXPECT_EQ(engine().doMove(MOVE_REAL, cell("b8"), cell("b7")), MOVE_DONE);
    EXPECT_EQ(cell("b8")->m_type, 7);
    std::string text;
    core->movesToString(text);
    EXPECT_EQ(text, "b7-b8=R") << "the piece by its capital letter, whichever side";
    // Replaying the history gives the rook again.
    ASSERT_TRUE(engine().back(false, 1));
    ASSERT_TRUE(engine().forward(false, 1));
    EXPECT_EQ(cell("b8")->m_type, 7);
}

TEST_F(ChessDriverTest, TheComputerTakesItsFirstMovesFromTheBook)
{
    QFile file(":/resources/chess.xml");
    ASSERT_TRUE(zu::loadOpeningFromResource(*chess, &file));
    chess->m_openingsLoaded = true;
    engine().startNewGame();
    ASSERT_EQ(engine().computer(MOVE_REAL), MOVE_DONE);
    const std::string first = moveText(engine().m_history[0]);
    EXPECT_TRUE(first == "e2e4" || first == "d2d4" || first == "c2c4" || first == "g1f3") << first;
    ASSERT_EQ(engine().computer(MOVE_REAL), MOVE_DONE);
    bool inBook = false;
    for (Opening& o : chess->m_openings) {
        o.load(board(), *chess);
        inBook |= o.m_gameMoves.size() > 1 && moveText(o.m_gameMoves[0]) == first &&
                  moveText(o.m_gameMoves[1]) == moveText(engine().m_history[1]);
    }
    EXPECT_TRUE(inBook);
}

TEST_F(ChessDriverTest, TheComputerPlaysALegalMoveAtEveryLevel)
{
    engine().m_timeLimit = 1;
    for (int lv = 0; lv < chess->m_levelCount; ++lv) {
        chess->m_level = lv;
        ASSERT_TRUE(chess->loadFEN("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"));
        const std::string before = chess->fen();
        ASSERT_EQ(engine().computer(MOVE_REAL), MOVE_DONE) << "level " << lv;
        EXPECT_EQ(engine().m_moveIndex, 1);
        EXPECT_EQ(engine().m_side, 1);
        EXPECT_FALSE(engine().m_thinking);
        EXPECT_NE(chess->fen(), before);
        EXPECT_EQ(chess->m_engine->m_maxDepth, lv + 1);
        EXPECT_GE(chess->m_engine->m_completedDepth, 1);
    }
}

TEST_F(ChessDriverTest, TwoComputersPlayAWholeGameOfLegalMoves)
{
    chess->m_level = 1;
    engine().startNewGame();
    MoveCode code = MOVE_DONE;
    int plies = 0;
    for (; plies < 300 && code == MOVE_DONE; ++plies) {
        const int index = engine().m_moveIndex;
        code = engine().computer(MOVE_REAL);
        ASSERT_NE(code, MOVE_REJECTED) << chess->fen();
        ASSERT_EQ(engine().m_moveIndex, index + 1);
    }
    // A finished game gives the computer nothing to play.
    if (code != MOVE_DONE) {
        EXPECT_TRUE(chess->m_gameOver);
        chess->search();
        EXPECT_EQ(board().m_to, nullptr);
    }
}

TEST_F(ChessDriverTest, MovesFromTextKeepThePromotionPiece)
{
    // In the game's own notation and in standard algebraic notation.
    ASSERT_TRUE(chess->loadFEN("8/1P4k1/8/8/8/8/6K1/8 w - - 0 1"));
    EXPECT_EQ(core->doMoveFromString("b7-b8=r", 9), MOVE_DONE);
    EXPECT_EQ(cell("b8")->m_type, 7);
    ASSERT_TRUE(chess->loadFEN("8/1P4k1/8/8/8/8/6K1/8 w - - 0 1"));
    EXPECT_EQ(core->doMoveFromString("b8=B", NOTATION_SAN), MOVE_DRAWN);  // bishop against king: dead
    EXPECT_EQ(cell("b8")->m_type, 5);
    // A stored move list with an under-promotion replays to the same position.
    engine().startNewGame();
    core->movesFromString("e2-e4,d7-d5,e4-d5,c7-c6,d5-c6,d8-d2,b1-d2,g8-f6,c6-b7,f6-e4,b7-a8=n", "", "", 9, true);
    EXPECT_EQ(engine().m_moveIndex, 11);
    EXPECT_EQ(cell("a8")->m_type, 6);
    EXPECT_EQ(chess->fen(), "Nnb1kb1r/p3pppp/8/8/4n3/8/PPPN1PPP/R1BQKBNR b KQk - 0 6");
}

TEST_F(ChessDriverTest, TheBoardRefusesASetupWithTheSideNotToMoveInCheck)
{
    auto place = [this](std::initializer_list<std::pair<const char*, int>> pieces) {
        for (int i = 0; i < 64; ++i)
            board().m_cells[i].m_stone = STONE_FREE;
        for (auto const& p : pieces) {
            CELL* c = cell(p.first + 1);
            c->m_stone = std::isupper(static_cast<unsigned char>(p.first[0])) ? 0 : 1;
            c->m_type = p.second;
        }
    };
    ASSERT_TRUE(board().setSetupMode(1));
    // White to move while the black king on e8 stands in check from the rook on e2.
    place({{"Ke1", 9}, {"Re2", 7}, {"Rh1", 7}, {"ke8", 9}});
    board().m_setupSide = 0;
    EXPECT_FALSE(board().setSetupMode(0));
    EXPECT_EQ(board().m_setupState, 1);
    // Black to move is a legal position; White may still castle with the h1 rook.
    board().m_setupSide = 1;
    ASSERT_TRUE(board().setSetupMode(0));
    EXPECT_EQ(engine().m_side, 1);
    EXPECT_EQ(chess->fen(), "4k3/8/8/8/8/8/4R3/4K2R b K - 0 1");
    ASSERT_EQ(drive("e8d8"), MOVE_DONE);
    EXPECT_EQ(drive("e1g1"), MOVE_DONE);
    EXPECT_EQ(cell("f1")->m_type, 7);
    // Going back starts again from the stored set-up, with the same rights.
    ASSERT_TRUE(engine().back(false, 2));
    EXPECT_EQ(chess->fen(), "4k3/8/8/8/8/8/4R3/4K2R b K - 0 1");
    ASSERT_TRUE(engine().forward(false, 2));
    EXPECT_EQ(cell("g1")->m_type, 9);
    board().m_setupState = 0;
}

TEST_F(ChessDriverTest, AFinishedGameGetsNoComputerMoveAndNoErrorSound)
{
    SoundScope sound;
    ASSERT_EQ(driveAll("f2f3 e7e5 g2g4 d8h4"), MOVE_WON);
    sound.env.calls.clear();
    EXPECT_EQ(engine().computer(MOVE_REAL), MOVE_REJECTED);
    EXPECT_EQ(engine().m_moveIndex, 4);
    EXPECT_EQ(engine().m_moveCount, 4);
    EXPECT_FALSE(engine().m_thinking);
    EXPECT_EQ(sound.env.count("onSound"), 0) << "no move is tried, so nothing is refused";
    // Nor is one launched: no wait prompt, no busy state.
    engine().runComputer(MOVE_REAL);
    EXPECT_FALSE(engine().isBusy());
    EXPECT_TRUE(sound.env.calls.empty());
}

// A set-up whose side to move has no legal move is over as soon as it is accepted, whichever
// road it comes by: mated, that side has lost; stalemated, it is a draw. The computer then
// has nothing to play.
TEST_F(ChessDriverTest, ASetUpWithoutALegalMoveEndsTheGameAtOnce)
{
    mylb::loadMessages();
    SoundScope sound;
    const struct {
        const char* fen;
        int winner;  // 2 a draw
    } cases[] = {
        {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", 1},  // White mated
        {"R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", 0},                              // Black mated
        {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", 2},                                 // Black stalemated
    };
    for (auto const& c : cases) {
        const std::string fen = c.fen;
        const std::string position = fen.substr(0, fen.find(' ') + 2);  // placement and side
        const STONE side = fen[position.size() - 1] == 'w' ? 0 : 1;
        auto expectOver = [&](const char* road, GAME_MODE mode) {
            SCOPED_TRACE(std::string(road) + ": " + fen);
            EXPECT_TRUE(chess->m_gameOver);
            EXPECT_EQ(core->m_mode, mode);
            if (mode == MODE_GAME_OVER) {
                EXPECT_EQ(chess->m_result, c.winner);
                EXPECT_EQ(engine().m_winner, c.winner);
                EXPECT_EQ(engine().m_status, c.winner == 2   ? "The game is drawn"
                                             : c.winner == 0 ? "The player who moved first has won"
                                                             : "The player who moved second has won");
            }
            EXPECT_EQ(engine().m_side, side);
            EXPECT_EQ(chess->fen().substr(0, position.size()), position);
            EXPECT_EQ(engine().computer(MOVE_REAL), MOVE_REJECTED);
            EXPECT_EQ(engine().m_moveIndex, 0);
            EXPECT_EQ(sound.env.count("onSound"), 0);
        };

        // A FEN text.
        engine().startNewGame();
        ASSERT_TRUE(chess->loadFEN(fen));
        expectOver("fen", MODE_GAME_OVER);

        // The board's set-up mode.
        auto parsed = std::make_unique<ChessBoard>();  // large: on the heap
        ASSERT_TRUE(parsed->fromFEN(fen));
        engine().startNewGame();
        ASSERT_TRUE(board().setSetupMode(1));
        for (int i = 0; i < 64; ++i) {
            CELL& cell = board().m_cells[i];
            const int code = parsed->m_squares[i];
            cell.m_stone = code ? chess::pieceSide(code) : STONE_FREE;
            cell.m_type = code ? zu::intToStoneType(code) : 0;
        }
        board().m_setupSide = side;
        ASSERT_TRUE(board().setSetupMode(0));
        expectOver("board", MODE_GAME_OVER);
        const std::string setup = chess->m_setup;

        // A game started from a stored set-up, as a game file starts one.
        engine().startNewGame();
        core->movesFromString("", setup, "", 9, true);
        expectOver("stored", MODE_GAME_OVER);

        // The same game replayed when its game becomes current again: only the mode changes.
        engine().startNewGame();
        engine().m_endHandling = false;
        core->movesFromString("", setup, "", 9, true);
        engine().m_endHandling = true;
        expectOver("replayed", MODE_WAIT_NEW_GAME);
    }
    board().m_setupState = 0;
}

// A hint: the computer's choice for the side to move is marked on the board, not played.
TEST_F(ChessDriverTest, AHintMarksALegalMoveWithoutPlayingIt)
{
    engine().m_timeLimit = 1;
    ASSERT_TRUE(chess->loadFEN("6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1"));
    const std::string before = chess->fen();
    engine().computer(MOVE_CLASSIFY);
    EXPECT_EQ(chess->fen(), before);
    EXPECT_EQ(engine().m_moveIndex, 0);
    ASSERT_NE(board().m_from, nullptr);
    ASSERT_NE(board().m_to, nullptr);
    EXPECT_EQ(board().m_from, cell("d1"));
    EXPECT_EQ(board().m_to, cell("d8")) << "the mate in one";
}
