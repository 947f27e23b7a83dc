// The end of a game: results, texts and codes for each pair of player kinds, notes and
// sounds, the opening's counters, and the finished game stored once in a real store.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/engineScope.h"
#include "engine/puzzle.h"
#include "engine/xbase.h"
#include "engine/xengine.h"
#include "store/gameArchive.h"
#include "store/opening.h"
#include "store/storeFixture.h"
#include "support/mnkGame.h"
#include "support/recordingEnv.h"

namespace {

// Fixture for calling the end of a game by hand: a real store underneath, an engine scope around a
// 4 by 4 board where four in a row win, and a recording environment that notes what the engine
// reports.
class GameEnd : public storetest::StoreTest {
protected:
    void SetUp() override
    {
        // The store comes up first and goes down last, so the engine scope lives entirely inside
        // its lifetime.
        StoreTest::SetUp();
        mylb::loadMessages();
        m_scope = std::make_unique<EngineScope<MnkGame>>(std::make_unique<MnkGame>(4, 4, 4));
        XBase::me()->m_pEnv = &m_env;
        XBase::me()->m_sound = true;
    }
    void TearDown() override
    {
        // The environment is a member of this fixture and each test gets a new fixture, so the
        // global pointer must be cleared before the fixture goes away.
        XBase::me()->m_pEnv = nullptr;
        XBase::me()->m_sound = false;
        m_scope.reset();
        StoreTest::TearDown();
    }

    XEngine& e() { return m_scope->engine(); }
    BaseBoard& board() { return m_scope->board(); }
    MnkGame& game() { return m_scope->game(); }
    // Tests compare this count before and after an end, so it does not matter how many rows the
    // table held earlier.
    int archived() { return intValue("select count(*) from tblGameArchive"); }

    // A new game of the two kinds with one move on `cell` (so every game is another one).
    void start(int p0, int p1, int cell)
    {
        // The kinds are set before the game starts, so the new game runs with them from its first
        // move.
        board().m_players[0].m_isComputer = p0;
        board().m_players[1].m_isComputer = p1;
        e().startNewGame();
        ASSERT_EQ(e().doMove(MOVE_REAL, m_scope->cell(cell), nullptr), MOVE_DONE);
        // The tests end the game themselves by calling onEnd, so a computer reply that the move
        // may have made due is dropped.
        e().m_computerDue = false;
        // Calls and a note left by the start and the first move are thrown away. What a test finds
        // afterwards therefore belongs to the end of the game, which is what makes exact counts
        // such as one onGameOver possible.
        m_env.calls.clear();
        std::string text;
        int code;
        m_env.takeNote(text, code);
    }

    // Keeps the order of the calls, so the result also shows a sound that was played twice or too
    // many.
    std::vector<int> sounds() const
    {
        std::vector<int> out;
        for (auto const& c : m_env.calls)
            if (c.op == "onSound")
                out.push_back(c.value);
        return out;
    }

    std::unique_ptr<EngineScope<MnkGame>> m_scope;
    RecordingEnv m_env;
};

// One row of the table. In p0 and p1 the value 0 is a person and 1 a computer; 2 is a further kind
// that, like 1, gets no text, note or sound when no person plays.
struct EndCase {
    int p0, p1;
    MoveCode code;
    STONE side;  // the side whose move ended the game
    // 0 and 1 name the side that moved first or second, and 2 stands for a draw.
    STONE winner;
    char const* status;
    // Codes for the kinds behind the winner and the loser: a person gives 1, kind 1 gives 0 and
    // kind 2 gives 4. A draw gives 2 for both.
    WIN_PLAYER win, lose;
    char const* note;  // "" none
    std::vector<int> sound;
};

class PlayerKinds : public GameEnd, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PlayerKinds, ResultTextCodesNotesSoundsAndOneStore)
{
    EndCase const& p = GetParam();
    start(p.p0, p.p1, 3);
    // Counted after start, so the difference below comes from onEnd alone.
    const int before = archived();
    e().onEnd(p.code, p.side);
    EXPECT_EQ(e().m_winner, p.winner);
    EXPECT_EQ(game().m_result, p.winner);
    EXPECT_EQ(e().m_status, p.status);
    EXPECT_EQ(e().m_winPlayer, p.win);
    EXPECT_EQ(e().m_losePlayer, p.lose);
    std::string note;
    int code = 0;
    if (*p.note) {
        ASSERT_TRUE(m_env.takeNote(note, code));
        EXPECT_EQ(note, p.note);
        EXPECT_EQ(code, 2);
    } else {
        // A row without a note must leave none waiting; the text is printed if there is one.
        EXPECT_FALSE(m_env.takeNote(note, code)) << note;
    }
    EXPECT_EQ(sounds(), p.sound);
    EXPECT_EQ(archived(), before + 1) << "the finished game is stored once";
    EXPECT_EQ(m_env.count("onGameOver"), 1);
    EXPECT_TRUE(game().m_gameOver.load());
    EXPECT_EQ(XBase::me()->m_mode.load(), MODE_GAME_OVER);
    EXPECT_EQ(game().m_moves.empty(), false) << "the move list is saved first";
}

std::vector<EndCase> endCases()
{
    char const* first = "The player who moved first has won";
    char const* second = "The player who moved second has won";
    char const* you = "You have won";
    char const* computer = "The computer has won";
    // Example: in {1, 0, MOVE_WON, 1, 1, ...} side 1 made the winning move and is played by kind
    // 0, a person. The text is therefore "You have won", the winner's code is 1, the loser's code
    // is 0 for kind 1, and sound 3 goes with the note "Victory".
    return {
        {0, 0, MOVE_WON, 0, 0, first, 1, 1, "", {}},
        {0, 0, MOVE_WON, 1, 1, second, 1, 1, "", {}},
        {0, 1, MOVE_WON, 0, 0, you, 1, 0, "Victory", {3}},
        {0, 1, MOVE_WON, 1, 1, computer, 0, 1, "You just lost the game", {4}},
        {1, 0, MOVE_WON, 0, 0, computer, 0, 1, "You just lost the game", {4}},
        {1, 0, MOVE_WON, 1, 1, you, 1, 0, "Victory", {3}},
        {1, 2, MOVE_WON, 0, 0, "", 0, 4, "", {}},
        {1, 2, MOVE_WON, 1, 1, "", 4, 0, "", {}},
        {2, 1, MOVE_WON, 0, 0, "", 4, 0, "", {}},
        {2, 1, MOVE_WON, 1, 1, "", 0, 4, "", {}},
        {1, 1, MOVE_WON, 1, 1, "", 0, 0, "", {}},
        {2, 2, MOVE_WON, 0, 0, "", 4, 4, "", {}},
        // Lost by the loser's own move: the other side wins.
        {0, 1, MOVE_LOST, 0, 1, computer, 0, 1, "You just lost the game", {4}},
        {0, 1, MOVE_DRAWN, 0, 2, "The game is drawn", 2, 2, "Draw", {5}},
    };
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerKinds, ::testing::ValuesIn(endCases()));

TEST_F(GameEnd, TwoComputersOfOneKindDoNotReuseAnEarlierGamesCodes)
{
    start(0, 1, 3);
    e().onEnd(MOVE_WON, 0);  // the person won: codes 1, 0
    // With kind 1 on both sides the codes must be worked out again as 0 and 0. Codes kept from the
    // first game would leave 1 for the winner and count a second win for the person.
    start(1, 1, 4);
    e().onEnd(MOVE_WON, 1);
    EXPECT_EQ(e().m_winPlayer, 0);
    EXPECT_EQ(e().m_losePlayer, 0);
    zu::GameSummary sum;
    zu::getGameSummary(game(), sum);
    EXPECT_EQ(sum.nGames, 2);
    EXPECT_EQ(sum.mWin, 1);
    EXPECT_EQ(sum.cWin, 1) << "the computer won the second game";
}

TEST_F(GameEnd, SinglePlayerPuzzles)
{
    // A single-player game has kind 0 in both seats, yet its texts speak to "you" instead of
    // naming the player who moved first. A loss is still stored as a win of side 1, although
    // nobody plays that side.
    game().m_singlePlayer = true;
    start(0, 0, 3);
    e().onEnd(MOVE_WON, 0);
    EXPECT_EQ(e().m_status, "You have won");
    EXPECT_EQ(game().m_result, 0);
    EXPECT_EQ(e().m_winPlayer, 1);
    EXPECT_EQ(e().m_losePlayer, 1);
    EXPECT_EQ(sounds(), (std::vector<int>{3}));
    start(0, 0, 4);
    e().onEnd(MOVE_LOST, 0);
    EXPECT_EQ(e().m_status, "You have lost");
    EXPECT_EQ(game().m_result, 1);
    EXPECT_EQ(e().m_winner, 1);
    EXPECT_EQ(sounds(), (std::vector<int>{4}));
}

TEST_F(GameEnd, ASolvedServerPuzzleIsAnnounced)
{
    XPuzzle puzzle;
    XBase::me()->m_puzzle = &puzzle;
    game().m_singlePlayer = true;
    start(0, 0, 3);
    e().onEnd(MOVE_WON, 0);
    // The puzzle lives on this function's stack, so the global pointer is cleared before the
    // checks, where a failed ASSERT would leave the function early.
    XBase::me()->m_puzzle = nullptr;
    // This must be an ASSERT: it proves that the call list is not empty before element 0 is read.
    ASSERT_EQ(m_env.count("note"), 1);
    EXPECT_EQ(m_env.calls[0].op, "note");
    EXPECT_EQ(m_env.calls[0].text, "Solved");
    EXPECT_EQ(m_env.calls[0].value, 5);
}

TEST_F(GameEnd, AReplayedEndOnlyChangesTheMode)
{
    start(0, 1, 3);
    const int before = archived();
    // With end handling off, onEnd sets only the waiting mode; it stores no row and gives no
    // result. The flag is switched back before the checks.
    e().m_endHandling = false;
    e().onEnd(MOVE_WON, 0);
    e().m_endHandling = true;
    EXPECT_EQ(XBase::me()->m_mode.load(), MODE_WAIT_NEW_GAME);
    EXPECT_EQ(archived(), before);
    EXPECT_EQ(game().m_result, 3) << "no result while the game is replayed";
    EXPECT_TRUE(m_env.calls.size() <= 1u);
}

TEST_F(GameEnd, AnOptimiserDialogLeftSetDoesNotStopArchiving)
{
    // The optimiser's dialogs set a job; only a running job makes game ends silent.
    e().m_optimMode = 3;
    start(0, 1, 3);
    const int before = archived();
    e().onEnd(MOVE_WON, 0);
    EXPECT_EQ(archived(), before + 1);
    EXPECT_EQ(XBase::me()->m_mode.load(), MODE_GAME_OVER);
    e().m_optimMode = 0;
}

TEST_F(GameEnd, TheOpeningFollowedCountsTheWinWhicheverMoveEndedTheGame)
{
    game().m_openingsKind = BaseGame::BOOK_THEN_SHARED_SEARCH;
    game().m_openingsLoaded = true;
    // The constructor enters the opening in the game's own list, which is why the next line can
    // take it from there. The counters are read through that reference and not from the temporary
    // object built here.
    Opening(game(), "line", "a1", 0, 0, 0, 0, 0);
    Opening& line = game().m_openings.front();
    start(0, 1, 3);
    // Set after start, because a new game clears the opening in use.
    game().m_openingInUse = game().m_lastOpening = &line;
    e().onEnd(MOVE_WON, 0);
    EXPECT_EQ(line.m_xWin, 1);
    start(0, 1, 4);
    game().m_openingInUse = game().m_lastOpening = &line;
    // The counter follows the winner and not the side that moved: side 0 ends the game with a
    // losing move, so m_oWin goes up.
    e().onEnd(MOVE_LOST, 0);  // x lost by its own move: o won
    EXPECT_EQ(line.m_oWin, 1);
    start(0, 1, 5);
    EXPECT_EQ(game().m_openingInUse, nullptr) << "a new game follows no opening yet";
    e().onEnd(MOVE_WON, 1);
    EXPECT_EQ(line.m_oWin, 1) << "an opening of an earlier game counts nothing";
}

TEST_F(GameEnd, AGameWonOnTheBoardIsStoredOnceWithItsMoves)
{
    // Two persons play, so no computer reply comes between the moves.
    board().m_players[1].m_isComputer = 0;
    e().startNewGame();
    // x: 0 1 2 3 in the first row; o: 4 5 6.
    for (int c : {0, 4, 1, 5, 2, 6})
        ASSERT_EQ(e().doMove(MOVE_REAL, m_scope->cell(c), nullptr), MOVE_DONE);
    // Taken before the fourth stone of x, as that move ends the game and stores it inside doMove.
    const int before = archived();
    EXPECT_EQ(e().doMove(MOVE_REAL, m_scope->cell(3), nullptr), MOVE_WON);
    EXPECT_EQ(archived(), before + 1);
    // The newest row has the highest game_id, so this reads the game just finished.
    EXPECT_EQ(value("select moves from tblGameArchive order by game_id desc limit 1"), game().m_moves);
    EXPECT_EQ(game().m_moves.substr(0, 2), "a1");
    EXPECT_EQ(e().m_status, "The player who moved first has won");
    EXPECT_FALSE(e().m_computerDue.load());
}

}  // namespace
