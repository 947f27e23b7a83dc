// The optimiser: comparison matches of the two weight sets, the weight optimisation's
// bookkeeping, and a run on the optimiser thread with its report.
#include <gtest/gtest.h>

#include <QtGlobal>

#include <memory>
#include <string>

#include "engine/baseBoard.h"
#include "engine/engineScope.h"
#include "engine/xbase.h"
#include "engine/xengine.h"
#include "store/storeFixture.h"
#include "support/mnkGame.h"
#include "support/recordingEnv.h"

namespace {

// Fixture with a 4 by 4 board where three in a row win, an engine scope over a real store, and a
// recording environment for the reports of the optimiser thread.
class Optimizer : public storetest::StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        m_scope = std::make_unique<EngineScope<MnkGame>>(std::make_unique<MnkGame>(4, 4, 3));
        game().m_level = 2;
        XBase::me()->m_pEnv = &m_env;
        // Two different kinds, so that a match which failed to put them back would be noticed.
        board().m_players[0].m_isComputer = 0;
        board().m_players[1].m_isComputer = 1;
    }
    void TearDown() override
    {
        XBase::me()->m_pEnv = nullptr;
        m_scope.reset();
        StoreTest::TearDown();
    }

    XEngine& e() { return m_scope->engine(); }
    BaseBoard& board() { return m_scope->board(); }
    MnkGame& game() { return m_scope->game(); }
    // Reads the first evaluation attribute only. Its two values belong to the two weight sets that
    // play each other.
    double weight(int set) const { return m_scope->game().m_vecEAttributes[0].m_value[set]; }
    void setWeights(double first, double second)
    {
        game().m_vecEAttributes[0].m_value[0] = first;
        game().m_vecEAttributes[0].m_value[1] = second;
    }
    int archived() { return intValue("select count(*) from tblGameArchive"); }

    std::unique_ptr<EngineScope<MnkGame>> m_scope;
    RecordingEnv m_env;
};

TEST_F(Optimizer, AComparisonMatchScoresDecidedGamesForTheFirstSet)
{
    // Equal sets: the side that moves first wins each game, and the sets take turns to
    // move first, so the games cancel out.
    setWeights(10, 10);
    e().m_compareGames = 2;
    // Each set wins the game in which it moves first, so two games give 1 - 1 = 0. With three
    // games the first set opens games one and three, which gives 2 - 1 = 1.
    EXPECT_EQ(e().compareComputer(), 0);
    e().m_compareGames = 3;
    EXPECT_EQ(e().compareComputer(), 1) << "with three games the first set moves first twice";
    // A second set that shuns its own lines loses from either side.
    setWeights(10, -10);
    e().m_compareGames = 2;
    // Here the first set wins both games, whoever opens, and each win counts one. Swapping the
    // weights turns the sign.
    EXPECT_EQ(e().compareComputer(), 2);
    setWeights(-10, 10);
    EXPECT_EQ(e().compareComputer(), -2);
    // Nothing was stored, and everything is as it was.
    EXPECT_EQ(archived(), 0);
    EXPECT_EQ(board().m_players[0].m_isComputer, 0);
    EXPECT_EQ(board().m_players[1].m_isComputer, 1);
    EXPECT_TRUE(e().m_interactive.load());
    EXPECT_FALSE(e().m_animate.load());
    EXPECT_FALSE(e().m_computerDue.load());
    EXPECT_FALSE(e().isBusy());
}

TEST_F(Optimizer, AComparisonGameStopsOneMoveShortOfTheLimit)
{
    e().m_compareGames = 2;
    // A limit of 3 ends each game after two moves. One side needs three stones for a line, so no
    // game can be decided by then.
    e().m_compareMaxMoves = 3;
    EXPECT_EQ(e().compareComputer(), 0) << "games without a result count for nobody";
    EXPECT_EQ(e().m_moveCount, 2);
    e().m_compareMaxMoves = 200;
}

TEST_F(Optimizer, WeightOptimisationKeepsTheBestSetAndStoresOnlyImprovements)
{
    setWeights(10, 3);
    EXPECT_FALSE(e().optimEV(0, -1)) << "no steps: one measure, no change";
    EXPECT_EQ(weight(0), 10);
    EXPECT_EQ(intValue("select count(*) from tblGameEA"), 0);

    // A fixed seed makes the run repeatable. The checks still accept both outcomes: an improvement
    // must have stored rows, and without one the first weight must still be -10.
    zu::random().seed(7);
    setWeights(-10, -10);
    const bool improved = e().optimEV(6, 0);
    EXPECT_EQ(weight(0), weight(1)) << "the first set ends as the best set found";
    EXPECT_EQ(intValue("select count(*) from tblGameEA") > 0, improved);
    if (!improved) {
        EXPECT_EQ(weight(0), -10);
    }
}

TEST_F(Optimizer, GameOptimisationOfAGameThatIsMatchedAlready)
{
    // x's moves are the engine's own: no mutation can match more of them.
    board().m_players[0].m_isComputer = 1;
    // Interactive play is off while the moves are made by hand, and comes back on before the
    // optimiser is called.
    e().m_interactive = false;
    e().startNewGame();
    e().computer(MOVE_REAL);
    ASSERT_EQ(e().doMove(MOVE_REAL, m_scope->cell(0), nullptr), MOVE_DONE);
    e().computer(MOVE_REAL);
    e().m_interactive = true;
    // Both moves of x came from the engine with these same weights, so the count starts at its
    // highest value, 2, and optimizeForGame has nothing to improve or store.
    EXPECT_EQ(e().findValuesToMatchPlayer(0), 2);
    EXPECT_FALSE(e().optimizeForGame(3, 0));
    EXPECT_EQ(intValue("select count(*) from tblGameEA"), 0);
}

TEST_F(Optimizer, ARunOnTheOptimiserThreadReportsItsResult)
{
    setWeights(10, 10);
    e().m_compareGames = 2;
    // A known mode to start from, so that its return after the run can be checked.
    XBase::me()->setMode(MODE_PLAY);
    {
        // The calls are recorded from another thread, so the workers are joined before the test
        // reads them.
        WorkerThreads workers;
        e().startOptimization(1);
        workers.join();
    }
    ASSERT_EQ(m_env.count("message"), 1);
    for (auto const& c : m_env.calls) {
        if (c.op == "message") {
            EXPECT_EQ(c.text, "Compare evaluation attributes\nResult:0");
        }
    }
    EXPECT_EQ(e().m_optimMode.load(), 0);
    EXPECT_EQ(XBase::me()->m_mode.load(), MODE_PLAY) << "the mode is restored";
    // The mode is back to its old value by now, so only the recorded mode changes can show that
    // the run passed through MODE_OPTIMIZE.
    bool sawRunning = false;
    for (auto const& c : m_env.calls)
        sawRunning |= c.op == "onNewMode" && c.value == MODE_OPTIMIZE;
    EXPECT_TRUE(sawRunning);
}

}  // namespace
