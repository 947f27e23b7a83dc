// The move driver: computer moves and hints on real worker threads, executing moves, the
// full history, the step after a move, set-up positions, the book and the player measure.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <QFile>
#include <QTemporaryDir>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/externalEngine.h"
#include "engine/myNetClient.h"
#include "engine/opening.h"
#include "engine/xbase.h"
#include "engine/xengine.h"
#include "engineScope.h"
#include "support/mnkGame.h"
#include "support/recordingEnv.h"
#include "support/testenv.h"

namespace {

// Drives the engine through whole turns and checks what it leaves behind: the board, the history,
// the flags and the calls it made on the environment. The fixture binds a recording environment to
// the shared core, and mnk() makes a small game current on the core's one board and engine. A test
// then moves with doMove(), computer() or runComputer(), the last of which needs WorkerThreads to
// supply the thread unless an external engine takes the request. Workers are declared after the
// game's scope, so they are joined before the scope puts the previous game back.
class Driver : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Several tests compare message texts, such as "The game is drawn", so the messages must
        // be loaded first.
        mylb::loadMessages();
        XBase::me()->m_pEnv = &m_env;
        XBase::me()->m_sound = true;
    }
    void TearDown() override
    {
        // The core outlives the fixture while m_env dies with it, so the pointer must be cleared
        // here. The environment tests also start by asserting that nothing is bound.
        XBase::me()->m_pEnv = nullptr;
        XBase::me()->m_sound = false;
    }

    // The scope owns the game and resets the engine, with both players set to persons; a test that
    // wants a computer player sets m_isComputer itself. The result must be kept until the test
    // ends, because its destructor restores the previous game.
    std::unique_ptr<EngineScope<MnkGame>> mnk(int rows, int cols, int k, int level)
    {
        auto scope = std::make_unique<EngineScope<MnkGame>>(std::make_unique<MnkGame>(rows, cols, k));
        scope->game().m_level = level;
        return scope;
    }

    // Calls pile up over a test, so a test that counts them clears the list just before the step
    // it measures.
    RecordingEnv m_env;
};

// Plays two complete games with no person. Each worker plays one move and ends, and playOut()
// launches the next until startComputer() reports that none is due.
TEST_F(Driver, ComputerAgainstComputerOnWorkerThreads)
{
    for (bool ticTacToe : {true, false}) {
        // Perfect tic-tac-toe is drawn; on 4 x 4 three in a row is soon won.
        auto s = ticTacToe ? mnk(3, 3, 3, 9) : mnk(4, 4, 3, 2);
        XEngine& e = s->engine();
        s->board().m_players[0].m_isComputer = 1;
        s->board().m_players[1].m_isComputer = 1;
        e.m_interactive = false;  // no store here
        e.startNewGame();
        // Declared after the scope and so destroyed before it: a worker still running is joined
        // while its game exists.
        WorkerThreads workers;
        const int launched = workers.playOut(e);
        // playOut() counts the first launch as 1 and adds one for each startComputer() that
        // succeeds, so a nine-move game gives 9.
        EXPECT_EQ(launched, e.m_moveCount) << "one worker per move";
        EXPECT_EQ(workers.started(), launched);
        EXPECT_FALSE(e.isBusy());
        EXPECT_TRUE(s->game().m_gameOver.load());
        EXPECT_EQ(XBase::me()->m_mode.load(), MODE_GAME_OVER);
        EXPECT_EQ(s->game().m_positionMismatches, 0) << "every search restored board, side and move index";
        EXPECT_EQ(s->game().m_keyMismatches, 0);
        EXPECT_EQ(s->board().m_stackCount, 0);
        if (ticTacToe) {
            // A drawn 3 x 3 game fills all nine cells. The draw is coded as 2 in both m_winner and
            // m_result, next to 0 and 1 for the sides.
            EXPECT_EQ(e.m_moveCount, 9);
            EXPECT_EQ(e.m_winner, 2);
            EXPECT_EQ(s->game().m_result, 2);
            EXPECT_EQ(e.m_status, "The game is drawn");
        } else {
            // The board has 16 cells, so a lower count shows that the game ended on a line and not
            // on a full board.
            EXPECT_LT(e.m_moveCount, 16);
            EXPECT_EQ(s->game().m_result, e.m_winner);
            EXPECT_EQ(e.m_winPlayer, 0);
            EXPECT_EQ(e.m_losePlayer, 0) << "both sides are the computer";
        }
        // The history replays to the final board.
        std::string final;
        // The string begins with a side, so the side of the last record must be passed for the
        // text to equal the stored position.
        s->board().saveToString(final, e.m_history[e.m_moveCount - 1].side);
        EXPECT_EQ(final, e.m_history[e.m_moveCount - 1].position);
        // Leaves the last position and returns to it, so the second string comes from a board that
        // was rebuilt.
        ASSERT_TRUE(e.back(false, 1));
        ASSERT_TRUE(e.toLastMove());
        std::string again;
        s->board().saveToString(again, e.m_history[e.m_moveCount - 1].side);
        EXPECT_EQ(again, final);
    }
}

// Splits one computer turn into its two halves: doMove() only marks the move as due, and
// startComputer() launches the worker that plays it.
TEST_F(Driver, AComputerMoveTellsTheWindowAndEndsTheBusyStateLast)
{
    auto s = mnk(3, 3, 3, 2);
    XEngine& e = s->engine();
    s->board().m_players[1].m_isComputer = 1;
    e.startNewGame();
    ASSERT_EQ(e.doMove(MOVE_REAL, s->cell(4), nullptr), MOVE_DONE);
    EXPECT_TRUE(e.m_computerDue.load()) << "o is played by the computer";
    EXPECT_TRUE(e.isBusy()) << "a due move keeps the board away from presses";
    // Drops the calls of the person's move, so that front() below is the first call made by the
    // launch.
    m_env.calls.clear();
    WorkerThreads workers;
    ASSERT_TRUE(e.startComputer());
    // The answer does not depend on timing: if the worker has already finished, x is to move, and
    // x is a person, so nothing is due.
    EXPECT_FALSE(e.startComputer()) << "never a second launch while one runs";
    workers.join();
    EXPECT_EQ(e.m_moveIndex, 2);
    EXPECT_EQ(e.m_history[1].side, 1);
    EXPECT_FALSE(e.isBusy());
    ASSERT_GE(m_env.calls.size(), 2u);
    EXPECT_EQ(m_env.calls.front().op, "onSetPrompt");
    EXPECT_EQ(m_env.calls.front().text, "Wait|wait.png");
    // The loop keeps the last index of each kind of call. If the end of the busy state is never
    // told, off stays -1 and the comparison fails.
    int on = -1, off = -1;
    for (std::size_t i = 0; i < m_env.calls.size(); ++i)
        if (m_env.calls[i].op == "onComputer")
            (m_env.calls[i].value ? on : off) = static_cast<int>(i);
    EXPECT_LT(on, off);
    EXPECT_EQ(s->board().prompt(), "") << "a computer move clears the prompt";
}

// The hint runs on a worker like a real move, but its result goes to the board's m_to and the
// prompt and not into the history.
TEST_F(Driver, AHintShowsTheMoveAndChangesNothing)
{
    auto s = mnk(3, 3, 3, 9);
    XEngine& e = s->engine();
    e.startNewGame();
    e.doMove(MOVE_REAL, s->cell(0), nullptr);
    e.doMove(MOVE_REAL, s->cell(4), nullptr);
    e.doMove(MOVE_REAL, s->cell(1), nullptr);  // x threatens c3? no: a3 b3 -- o must block at 2
    // Here x holds cells 0 and 1, o holds 4 and is to move, so cell 2 is the one move that stops
    // the row 0, 1, 2.
    std::string before;
    s->board().saveToString(before, e.m_side);
    WorkerThreads workers;
    e.advise();
    workers.join();
    std::string after;
    s->board().saveToString(after, e.m_side);
    EXPECT_EQ(after, before);
    EXPECT_EQ(e.m_moveIndex, 3);
    EXPECT_EQ(e.m_moveCount, 3);
    EXPECT_EQ(s->board().m_to, s->cell(2));
    std::stringstream name;
    s->cell(2)->toString(name, 0);
    EXPECT_EQ(s->board().prompt(), "Suggested move: " + name.str());
    // The busy state has to end after the prompt is shown, so onComputer is expected as the very
    // last call.
    EXPECT_EQ(m_env.calls.back().op, "onComputer");
    bool iconShown = false;
    for (auto const& c : m_env.calls)
        iconShown |= c.op == "onSetPrompt" && c.text == "Suggested move: " + name.str() + "|computer.png";
    EXPECT_TRUE(iconShown);
}

// A stop cuts the search short but does not cancel the turn: the engine still plays a move, and
// the board must be back in order when it does.
TEST_F(Driver, StopFromAnotherThreadEndsASearchWithALegalMove)
{
    auto s = mnk(6, 6, 5, 20);  // a search this deep would not end in a test's lifetime
    XEngine& e = s->engine();
    // 36 is the number of cells of the 6 x 6 board.
    s->game().m_beam = 36;
    e.startNewGame();
    e.doMove(MOVE_REAL, s->cell(14), nullptr);
    WorkerThreads workers;
    // Both players are persons here, so doMove() leaves nothing due; runComputer() plays for the
    // side to move, which is o.
    e.runComputer(MOVE_REAL);
    // The stop should meet a search in progress. The loop waits until the engine reports that it
    // is thinking, and the pause then gives the worker time to get into the tree.
    while (!e.m_thinking.load())
        std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    e.requestStop();
    workers.join();
    EXPECT_FALSE(e.m_thinking.load());
    ASSERT_EQ(e.m_moveIndex, 2) << "the stopped search still played";
    const int to = e.m_history[1].to;
    // Cell 14 is taken by x. The next checks show that the stone placed is o's and that no trial
    // move is left on the stack.
    EXPECT_NE(to, 14);
    EXPECT_EQ(s->cell(to)->m_stone, 1);
    EXPECT_EQ(s->board().m_stackCount, 0);
}

// The computer tries no move that is not there: none on a finished game (nothing is
// launched, searched or refused with the error sound), and none when a game's own search
// finds nothing.
TEST_F(Driver, NoMoveIsTriedWhereThereIsNone)
{
    auto s = mnk(4, 4, 3, 2);
    XEngine& e = s->engine();
    e.m_interactive = false;  // no store here
    e.startNewGame();
    for (int cell : {0, 4, 1, 5})
        ASSERT_EQ(e.doMove(MOVE_REAL, s->cell(cell), nullptr), MOVE_DONE);
    ASSERT_EQ(e.doMove(MOVE_REAL, s->cell(2), nullptr), MOVE_WON);
    m_env.calls.clear();
    WorkerThreads workers;
    e.runComputer(MOVE_REAL);
    workers.join();
    EXPECT_EQ(workers.started(), 0);
    EXPECT_FALSE(e.isBusy());
    // The direct call runs on the test's own thread and must refuse as well, not just the launch.
    EXPECT_EQ(e.computer(MOVE_REAL), MOVE_REJECTED);
    EXPECT_EQ(e.m_moveCount, 5);
    EXPECT_TRUE(m_env.calls.empty()) << "no prompt, no busy state, no sound";

    // A game that goes on, but whose own search leaves no target.
    class Stuck : public MnkGame {
    public:
        Stuck() : MnkGame(3, 3, 3)
        {
            m_gameCode = 9103;  // a game of its own, so that it becomes current
            m_openingsKind = OWN_SEARCH;
        }
        // Clearing both cells is how this search says that it found no move; computer() has to
        // notice the null target and not try to play it.
        void search() override { m_pBoard->m_to = m_pBoard->m_from = nullptr; }
    };
    // Nested in the scope of s: it is destroyed first and makes that game current again before s
    // restores its own predecessor.
    EngineScope<Stuck> stuck(std::make_unique<Stuck>());
    stuck.engine().m_interactive = false;
    stuck.engine().startNewGame();
    m_env.calls.clear();
    EXPECT_EQ(stuck.engine().computer(MOVE_REAL), MOVE_REJECTED);
    EXPECT_EQ(stuck.engine().m_moveCount, 0);
    EXPECT_EQ(m_env.count("onSound"), 0);
    EXPECT_FALSE(stuck.engine().m_thinking.load());
}

// Compares a trial move with a real one: both return the same kind of code, but a classified move
// leaves the board, the index and the sound alone.
TEST_F(Driver, DoMoveByType)
{
    auto s = mnk(3, 3, 3, 2);
    XEngine& e = s->engine();
    e.startNewGame();
    m_env.m_enabled = true;
    // Classified: the game's code, the board as it was.
    EXPECT_EQ(e.doMove(MOVE_CLASSIFY, s->cell(4), nullptr), MOVE_DONE);
    EXPECT_TRUE(s->cell(4)->isFree());
    EXPECT_EQ(e.m_moveIndex, 0);
    // Rejected: code 1; only a real move sounds.
    e.doMove(MOVE_REAL, s->cell(4), nullptr);
    m_env.calls.clear();
    // Cell 4 now holds x's stone, so either type is refused; the real attempt sounds with value 1
    // and adds no move.
    EXPECT_EQ(e.doMove(MOVE_CLASSIFY, s->cell(4), nullptr), MOVE_REJECTED);
    EXPECT_EQ(m_env.count("onSound"), 0);
    EXPECT_EQ(e.doMove(MOVE_REAL, s->cell(4), nullptr), MOVE_REJECTED);
    ASSERT_EQ(m_env.count("onSound"), 1);
    EXPECT_EQ(m_env.calls.back().value, 1);
    EXPECT_EQ(e.m_moveIndex, 1);
    // A real move: recorded with its position, numbered, told, sounded.
    m_env.calls.clear();
    EXPECT_EQ(e.doMove(MOVE_REAL, s->cell(0), nullptr), MOVE_DONE);
    XMoveH const& r = e.m_history[1];
    EXPECT_EQ(r.to, 0);
    // A stone is placed and not moved, so the record has no origin and from is -1.
    EXPECT_EQ(r.from, -1);
    EXPECT_EQ(r.side, 1);
    // The first character is the side that moved, then come cells 0 to 8: o moved, cell 0 holds o
    // and cell 4 holds x.
    EXPECT_EQ(r.position, "oo...x....");
    // The key is stored after the move, so it equals the key the game gives now.
    EXPECT_EQ(r.key, s->game().key());
    EXPECT_EQ(s->cell(0)->m_moveNumber, 2);
    EXPECT_EQ(s->cell(0)->m_drawnStone, 1) << "refreshed";
    EXPECT_EQ(e.m_side, 0);
    EXPECT_EQ(e.m_moveCount, 2);
    EXPECT_EQ(m_env.count("onPositionChanged"), 1);
    EXPECT_EQ(m_env.count("onSound"), 1);
    m_env.m_enabled = false;
}

// The history takes HISTORY_USED records, 999 here. One move more ends the game as a draw, and the
// next new game must switch recording on again.
TEST_F(Driver, TheMoveThatWouldNeedRecord999DrawsAndANewGameRecordsAgain)
{
    // A game that never ends: every move on cell 0 is accepted and changes nothing.
    class Endless : public BaseGame {
    public:
        Endless()
        {
            m_gameCode = 9102;
            m_rows = 1;
            m_cols = 2;
        }
        // Puts nothing on the board. As moves place no stones either, the two cells can be played
        // again and again.
        void onBegin(bool) override {}
    };
    EngineScope<Endless> e2(std::make_unique<Endless>());
    XEngine& e = e2.engine();
    e.m_interactive = false;
    e.startNewGame();
    // Fills records 0 to 998; the loop has to end with the game still open, so that the next move
    // is the one that does not fit.
    for (int i = 0; i < XEngine::HISTORY_USED; ++i)
        ASSERT_EQ(e.doMove(MOVE_REAL, e2.cell(i % 2), nullptr), MOVE_DONE);
    EXPECT_EQ(e.m_moveCount, 999);
    EXPECT_EQ(e.doMove(MOVE_REAL, e2.cell(0), nullptr), MOVE_DRAWN);
    EXPECT_EQ(e.m_moveCount, 999) << "the 1000th move is not recorded";
    // The index counts the move that ended the game although it has no record, so here it runs one
    // ahead of m_moveCount.
    EXPECT_EQ(e.m_moveIndex, 1000);
    EXPECT_FALSE(e.m_recordMoves);
    EXPECT_EQ(e2.game().m_result, 2);
    EXPECT_EQ(e.m_winner, 2);
    EXPECT_EQ(XBase::me()->m_mode.load(), MODE_GAME_OVER);
    e.startNewGame();
    EXPECT_TRUE(e.m_recordMoves);
    EXPECT_EQ(e.doMove(MOVE_REAL, e2.cell(1), nullptr), MOVE_DONE);
    EXPECT_EQ(e.m_moveCount, 1);
}

// Stands in for the server connection: it accepts every move and keeps the text, so a test can see
// what would have been sent. The engine reaches it through the static m_pNetClient.
class FakeNetClient : public MyNetClient {
public:
    bool doMove(char const* move) override
    {
        sent.push_back(move);
        return true;
    }
    std::vector<std::string> sent;
};

// After each move the engine decides whether the computer is due. It depends on the next player's
// m_isComputer, but also on the mode and on a server game in progress.
TEST_F(Driver, WhoMovesNext)
{
    auto s = mnk(3, 3, 3, 2);
    XEngine& e = s->engine();
    BaseBoard& b = s->board();
    e.startNewGame();
    // The value is 2 here and 1 in other tests; either one makes the player a computer.
    b.m_players[1].m_isComputer = 2;
    e.doMove(MOVE_REAL, s->cell(0), nullptr);
    EXPECT_TRUE(e.m_computerDue.load());
    EXPECT_EQ(b.m_to, nullptr);
    // A due move is consumed by the next step after a move.
    b.m_players[0].m_isComputer = 0;
    // No worker takes the due move in this test, so the flag is cleared by hand before o's move is
    // made by hand too.
    e.m_computerDue = false;
    e.doMove(MOVE_REAL, s->cell(1), nullptr);
    EXPECT_FALSE(e.m_computerDue.load()) << "x is a person";
    // Observing a server game, or playing one, never flags a computer move.
    b.m_players[0].m_isComputer = 1;
    XBase::me()->setMode(MODE_SERVER_OBSERVE);
    // Next comes o, still marked as a computer, so it is the observing mode alone that keeps the
    // flag down.
    e.doMove(MOVE_REAL, s->cell(2), nullptr);
    EXPECT_FALSE(e.m_computerDue.load());
    XBase::me()->setMode(MODE_PLAY);
    FakeNetClient client;
    client.m_playing = true;
    client.m_mySide = 1;
    // Points at a local object, so it must be set back to null before the client goes out of
    // scope.
    MyNetClient::m_pNetClient = &client;
    // Both players are marked as computers now, so without the client each of these two moves
    // would leave a computer move due.
    e.doMove(MOVE_REAL, s->cell(3), nullptr);  // o, the user's side on the server
    e.doMove(MOVE_REAL, s->cell(5), nullptr);  // x, the server's side
    MyNetClient::m_pNetClient = nullptr;
    EXPECT_FALSE(e.m_computerDue.load());
    ASSERT_EQ(client.sent.size(), 1u) << "only the user's own moves go to the server";
    std::stringstream name;
    s->cell(3)->toString(name, 0);
    EXPECT_EQ(client.sent[0], name.str());
}

// The book holds a line and is enabled, yet a game begun from a set-up must go straight to the
// search. Passing false keeps m_setup; the plain call empties it.
TEST_F(Driver, ASetUpPositionStartsTheGameAndTheBookIsNotAsked)
{
    auto s = mnk(3, 3, 3, 2);
    XEngine& e = s->engine();
    BaseGame& g = s->game();
    g.m_openingsKind = BaseGame::BOOK_THEN_SHARED_SEARCH;
    g.m_openingsLoaded = true;
    // Creating the opening adds it to the game's m_openings, so the value itself is not kept.
    Opening(g, "corner", "c3", 1, 0, 0, 0, 0);
    // The first character gives the side to move, o; then cells 0 to 8 follow: x on 0, o on 2 and
    // x on 7.
    g.m_setup = "ox.o....x.";
    s->board().m_setupState = 2;  // a game started from its stored set-up keeps it
    e.startNewGame(false);
    EXPECT_EQ(s->board().m_setupState, 2);
    EXPECT_EQ(e.m_side, 1);
    EXPECT_EQ(s->cell(0)->m_stone, 0);
    EXPECT_EQ(s->cell(2)->m_stone, 1);
    EXPECT_EQ(s->cell(7)->m_stone, 0);
    e.computer(MOVE_REAL);
    EXPECT_EQ(g.m_lastOpening, nullptr) << "a set-up position never takes book moves";
    e.startNewGame();
    EXPECT_TRUE(g.m_setup.empty()) << "a new game from the start position forgets it";
}

// Follows the book for one move, leaves its line and checks that the search takes over, then that
// a new game opens the book again.
TEST_F(Driver, BookMovesUntilTheBookHasNone)
{
    auto s = mnk(3, 3, 3, 2);
    XEngine& e = s->engine();
    BaseGame& g = s->game();
    g.m_openingsKind = BaseGame::BOOK_THEN_SHARED_SEARCH;
    g.m_openingsLoaded = true;
    Opening(g, "corner", "c3,b2", 1, 0, 0, 0, 0);
    // The board translates the name, so the test need not assume which cell index c3 has.
    XMove c3;
    ASSERT_TRUE(s->board().fromString("c3", 0, c3));
    e.startNewGame();
    e.computer(MOVE_REAL);
    EXPECT_EQ(e.m_history[0].to, c3.to) << "the book's first move";
    EXPECT_EQ(g.m_lastOpening, &g.m_openings.front());
    EXPECT_TRUE(e.m_useOpenings);
    // Takes cell 0, or 1 if c3 is cell 0, so the cell is free. The line wanted b2, so no book move
    // fits the position any more.
    ASSERT_EQ(e.doMove(MOVE_REAL, s->cell(c3.to == 0 ? 1 : 0), nullptr), MOVE_DONE);  // o leaves the line
    e.computer(MOVE_REAL);
    EXPECT_FALSE(e.m_useOpenings) << "the book is off for the rest of the game";
    EXPECT_EQ(e.m_moveIndex, 3) << "the search played instead";
    e.startNewGame();
    EXPECT_TRUE(e.m_useOpenings);
    EXPECT_EQ(g.m_openingInUse, nullptr);
}

// The measure replays the recorded game and counts the moves of one side that the engine would
// choose again. It changes the players and the position on the way and has to restore both.
TEST_F(Driver, MatchingAPlayerCountsTheMovesTheEngineWouldHaveChosen)
{
    auto s = mnk(4, 4, 4, 2);
    XEngine& e = s->engine();
    EXPECT_EQ(e.findValuesToMatchPlayer(0), 0) << "nothing recorded";
    EXPECT_EQ(e.m_moveIndex, 0);
    // x's moves are the engine's own choices, o's are not.
    s->board().m_players[0].m_isComputer = 1;
    e.m_interactive = false;
    e.startNewGame();
    e.computer(MOVE_REAL);
    // The engine's own choice is not known in advance, so the assertion stops the test if it has
    // already taken this cell.
    ASSERT_EQ(e.doMove(MOVE_REAL, s->cell(15), nullptr), MOVE_DONE);
    e.computer(MOVE_REAL);
    ASSERT_EQ(e.doMove(MOVE_REAL, s->cell(12), nullptr), MOVE_DONE);
    e.computer(MOVE_REAL);
    ASSERT_EQ(e.m_moveCount, 5);
    // Of the five moves x made numbers 1, 3 and 5, all chosen at this same level, so all three
    // must match.
    EXPECT_EQ(e.findValuesToMatchPlayer(0), 3);
    EXPECT_EQ(e.m_moveIndex, 5) << "the game is replayed to its end";
    EXPECT_EQ(s->board().m_players[0].m_isComputer, 1) << "the players come back";
    EXPECT_FALSE(e.m_interactive.load());
}

// An external engine replaces the worker: runComputer() hands the request to the environment and
// returns, and the turn stays open until endOfSearch() or searchFail() closes it.
TEST_F(Driver, AnExternalEngineGetsTheRequestAndItsAnswerIsPlayed)
{
    auto s = mnk(3, 3, 3, 2);
    XEngine& e = s->engine();
    ExternalEngine program;
    s->game().m_externalEngine = &program;
    // The scope sets the limit to 0, so finding 7 in the program shows that the request copied it.
    e.m_timeLimit = 7;
    e.startNewGame();
    e.runComputer(MOVE_REAL);
    EXPECT_EQ(m_env.count("search"), 1) << "no thread: the engine driver takes it";
    EXPECT_TRUE(e.m_thinking.load());
    EXPECT_EQ(program.m_timeLimit, 7);
    EXPECT_EQ(program.m_moveType, MOVE_REAL);
    XMove answer;
    answer.to = 4;
    program.endOfSearch(answer);
    EXPECT_FALSE(e.m_thinking.load());
    EXPECT_EQ(e.m_moveIndex, 1);
    EXPECT_EQ(e.m_history[0].to, 4);
    EXPECT_EQ(e.m_pv[20].to, 4);
    // A hint through the engine shows the move and plays nothing.
    e.runComputer(MOVE_CLASSIFY);
    // Cell 0 is free, so this answer could have been played; the move type of the request is what
    // makes it a hint.
    answer.to = 0;
    program.endOfSearch(answer);
    EXPECT_EQ(e.m_moveIndex, 1);
    EXPECT_EQ(s->board().prompt().rfind("Suggested move: ", 0), 0u);
    // An engine that cannot answer ends the turn without a move.
    e.runComputer(MOVE_REAL);
    // A failure has to clear m_thinking as an answer does, or the engine would stay busy with
    // nobody left to finish the turn.
    program.searchFail("no answer");
    EXPECT_FALSE(e.m_thinking.load());
    EXPECT_EQ(e.m_moveIndex, 1);
    // The program is destroyed before the scope and its game, so the game must let go of the
    // pointer first.
    s->game().m_externalEngine = nullptr;
}

// Writing needs both the switch and a path. The file must be complete once computer() returns, and
// a trace that cannot be written must not cost the move.
TEST_F(Driver, TheSearchTraceIsWrittenOnlyWhereItMayBe)
{
    auto s = mnk(3, 3, 3, 2);
    XEngine& e = s->engine();
    QTemporaryDir dir(zuvelTestHome() + "/trace-XXXXXX");
    const std::string path = (dir.path() + "/search.xml").toStdString();
    e.m_logPath = path;
    e.m_saveSearchLog = true;
    e.startNewGame();
    e.computer(MOVE_REAL);
    // With tracing ended the file has its closing tag, so it can be read as a whole below.
    EXPECT_FALSE(e.m_tracing);
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.startsWith("<game>\n"));
    EXPECT_TRUE(text.endsWith("</game>\n"));
    EXPECT_TRUE(text.contains("<c l=\"20\""));
    EXPECT_TRUE(text.contains("<result v="));
    file.close();

    // A link put in the trace's place is not followed; the search runs all the same.
    const std::string target = (dir.path() + "/victim.txt").toStdString();
    QFile::remove(QString::fromStdString(path));
    // The target does not exist. Writing through the link would create it, so its absence
    // afterwards shows that nothing went that way.
    ASSERT_TRUE(QFile::link(QString::fromStdString(target), QString::fromStdString(path)));
    EXPECT_EQ(e.computer(MOVE_REAL), MOVE_DONE);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(target)));
    EXPECT_EQ(e.m_moveIndex, 2);
    // The scope does not reset these two fields, and the engine is shared, so later tests would go
    // on writing traces.
    e.m_saveSearchLog = false;
    e.m_logPath.clear();
}

}  // namespace
