// The compare and optimiser dialogs: their edits show the engine's optimiser fields, "OK"
// writes them and starts the job on the optimiser thread, "Cancel" only clears the job
// code, and neither starts nor clears anything while a job (or a computer move) runs.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include <future>
#include <memory>
#include <string>
#include <thread>

#include "engine/engineScope.h"
#include "engine/launchers.h"
#include "engine/xbase.h"
#include "engine/xengine.h"
#include "store/storeFixture.h"
#include "support/mnkGame.h"
#include "support/recordingAppl.h"
#include "support/recordingEnv.h"
#include "window/myOptimRun.h"
#include "window/optimizationJobs.h"
#include "window/runCompareEV.h"

namespace {

// An optimiser starter whose thread waits at a gate before it runs the job, so a test can
// look at the moment between the start and the job's switch to mode 9.
class GatedJobs {
public:
    // The starter runs on the calling thread, inside startOptimization(), and returns at once
    // while the new thread waits at the gate. Until finish() the job therefore counts as started,
    // with its code set, but has not switched the mode.
    GatedJobs()
    {
        zu::setZuOptimizeThreadStarter([this] {
            ++m_started;
            // A promise gives out its future only once, so one object can serve a single start.
            // The thread gets its own copy of the shared future and does not touch the members of
            // this object.
            std::shared_future<void> open = m_gate.get_future().share();
            m_thread = std::thread([open] {
                open.wait();
                XEngine::pMe->runOptimization();
            });
            return true;
        });
    }
    // Opens the gate and joins before the members go: destroying a std::thread that is still
    // joinable ends the program.
    ~GatedJobs()
    {
        finish();
        zu::setZuOptimizeThreadStarter({});
    }
    // Lets the waiting job run and returns when it has ended. It may be called again, as the
    // destructor does after a test has called it: m_opened keeps the promise from being set twice,
    // and a joined thread is no longer joinable.
    void finish()
    {
        if (!m_opened && m_started) {
            m_gate.set_value();
            m_opened = true;
        }
        if (m_thread.joinable())
            m_thread.join();
    }
    int started() const { return m_started; }

private:
    std::promise<void> m_gate;
    std::thread m_thread;
    int m_started = 0;
    bool m_opened = false;
};

// Records the jobs started without running them.
class RecordedJobs {
public:
    RecordedJobs()
    {
        zu::setZuOptimizeThreadStarter([this] {
            // The code is noted before the next line clears it.
            jobs.push_back(XEngine::pMe->m_optimMode.load());
            XEngine::pMe->m_optimMode = 0;  // as if the job had run at once
            return true;
        });
    }
    // The starter captured this object, so it is removed before the object dies.
    ~RecordedJobs() { zu::setZuOptimizeThreadStarter({}); }
    std::vector<int> jobs;
};

class EvJobs : public storetest::StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        m_scope = std::make_unique<EngineScope<MnkGame>>(std::make_unique<MnkGame>(3, 3, 3));
        // MnkGame already has a weight at index 0, so these three follow as 1, 2 and 3.
        game().addEA("centre", 4.0);
        game().addEA("corner", 3.0);
        game().addEA("edge", 2.0);  // weight 3
        game().m_level = 1;
        XBase::me()->m_pEnv = &m_env;
        XBase::me()->setMode(MODE_PLAY);
        // These four fields are what the dialogs show when they are built, and TearDown puts the
        // same values back.
        e().m_compareGames = 2;
        e().m_optimSteps = 10;
        e().m_optimAttribute = -1;
        e().m_compareMaxMoves = 200;
    }
    void TearDown() override
    {
        XBase::me()->setMode(MODE_PLAY);
        // The recorder is a member of the fixture, so XBase must not keep pointing to it.
        XBase::me()->m_pEnv = nullptr;
        e().m_optimMode = 0;
        e().m_compareGames = 2;
        e().m_optimSteps = 10;
        e().m_optimAttribute = -1;
        e().m_compareMaxMoves = 200;
        m_scope.reset();
        StoreTest::TearDown();
    }

    XEngine& e() { return m_scope->engine(); }
    MnkGame& game() { return m_scope->game(); }
    int messages(std::string const& text) const
    {
        int n = 0;
        for (auto const& c : m_env.calls)
            n += c.op == "message" && c.text == text;
        return n;
    }

    std::unique_ptr<EngineScope<MnkGame>> m_scope;
    RecordingEnv m_env;
    RecordingAppl m_appl;
};

TEST_F(EvJobs, TheDialogsShowTheEnginesStartValues)
{
    RunCompareEV compare;
    EXPECT_EQ(compare.windowTitle(), "Compare Evaluation Attributes");
    EXPECT_EQ(compare.ui()->txtSteps->text(), "2");
    EXPECT_EQ(compare.ui()->txtMoves->text(), "200");
    EXPECT_EQ(compare.ui()->txtSteps->maxLength(), 4);
    EXPECT_EQ(compare.ui()->txtMoves->maxLength(), 4);
    compare.ui()->txtSteps->clear();
    QTest::keyClicks(compare.ui()->txtSteps, "12345");
    EXPECT_EQ(compare.ui()->txtSteps->text(), "1234") << "a fifth character cannot be typed";

    MyOptimRun optim;
    EXPECT_EQ(optim.windowTitle(), "Start optimization");
    EXPECT_EQ(optim.windowModality(), Qt::NonModal);
    EXPECT_EQ(optim.ui()->txtSteps->text(), "10");
    EXPECT_EQ(optim.ui()->txtGamesPerSteps->text(), "2");
    EXPECT_TRUE(optim.ui()->chkAll->isChecked());
    EXPECT_EQ(optim.ui()->chkAll->text(), "All attribute");
    EXPECT_EQ(optim.ui()->txtEA->text(), "");
    // The cursor stands behind the "10" already shown, so the six digits are appended to it.
    QTest::keyClicks(optim.ui()->txtSteps, "123456");
    EXPECT_EQ(optim.ui()->txtSteps->text(), "10123456") << "no limit in the optimiser dialog";
}

// Leading blanks are skipped, a sign is taken and reading stops at the first character that is no
// digit, so "1.9" gives 1. A text without a leading number gives 0, and one beyond the range of
// int gives the nearest limit.
TEST_F(EvJobs, TheNumbersOfTheEditsAreTheirLeadingIntegers)
{
    const struct {
        const char* text;
        int value;
    } cases[] = {{"25", 25},
                 {"  7x", 7},
                 {"-3", -3},
                 {"+4", 4},
                 {"abc", 0},
                 {"", 0},
                 {"1.9", 1},
                 {"99999999999", 2147483647},
                 {"-99999999999", -2147483647 - 1}};
    for (auto const& c : cases)
        EXPECT_EQ(zu::leadingInteger(c.text), c.value) << c.text;
}

TEST_F(EvJobs, CompareOkWritesTheFieldsAndRunsJobOneOnTheOptimiserThread)
{
    RunCompareEV compare;
    compare.show();
    compare.ui()->txtSteps->setText("3");
    // The edit takes four characters, so setText() cuts this to "50 m", and its leading integer is
    // 50.
    compare.ui()->txtMoves->setText("50 moves");
    {
        WorkerThreads workers;
        QTest::mouseClick(compare.ui()->cmdOK, Qt::LeftButton);
        // Waits for the optimiser thread, so the fields and messages checked below are final and
        // no longer being written.
        workers.join();
    }
    EXPECT_EQ(e().m_compareGames, 3);
    EXPECT_EQ(e().m_compareMaxMoves, 50);
    EXPECT_FALSE(compare.isVisible());
    // The engine ran the job and reported it; the job code and the mode are back.
    ASSERT_EQ(m_env.count("message"), 1);
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning of the message and leaves the result itself open.
    EXPECT_EQ(m_env.calls.back().text.rfind("Compare evaluation attributes\nResult:", 0), 0u)
        << m_env.calls.back().text;
    EXPECT_EQ(e().m_optimMode.load(), 0);
    EXPECT_EQ(XBase::me()->m_mode.load(), MODE_PLAY);
}

TEST_F(EvJobs, OptimiserOkRunsJobThreeOnTheShownWeightOrOnEveryWeight)
{
    RecordedJobs jobs;
    // Index 3 is "edge". The dialog reads the field when it is built, which is why each case below
    // makes a new one.
    e().m_optimAttribute = 3;
    {
        MyOptimRun optim;
        EXPECT_FALSE(optim.ui()->chkAll->isChecked());
        EXPECT_EQ(optim.ui()->txtEA->text(), "edge");
        optim.ui()->txtSteps->setText("7");
        optim.ui()->txtGamesPerSteps->setText("4");
        QTest::mouseClick(optim.ui()->cmdOK, Qt::LeftButton);
        EXPECT_EQ(e().m_optimSteps, 7);
        EXPECT_EQ(e().m_compareGames, 4);
        EXPECT_EQ(e().m_optimAttribute, 3);
    }
    {
        MyOptimRun optim;
        optim.ui()->chkAll->setChecked(true);
        QTest::mouseClick(optim.ui()->cmdOK, Qt::LeftButton);
        // The box overrides the remembered row: the field still held 3 from the case before.
        EXPECT_EQ(e().m_optimAttribute, -1) << "\"All attribute\" varies every weight";
    }
    // A remembered row that is no weight of the current game reads no name there.
    e().m_optimAttribute = 9;
    {
        MyOptimRun optim;
        EXPECT_TRUE(optim.ui()->chkAll->isChecked());
        EXPECT_EQ(optim.ui()->txtEA->text(), "");
        // Index 9 is past the last weight, 3. Even with the box unticked there is no weight to
        // vary alone, so "OK" writes -1 and the job takes every weight.
        optim.ui()->chkAll->setChecked(false);
        QTest::mouseClick(optim.ui()->cmdOK, Qt::LeftButton);
        EXPECT_EQ(e().m_optimAttribute, -1);
    }
    EXPECT_EQ(jobs.jobs, (std::vector<int>{3, 3, 3}));
}

TEST_F(EvJobs, CancelOnlyClearsTheJobCode)
{
    RecordedJobs jobs;
    RunCompareEV compare;
    compare.show();
    // Typed but not confirmed: the engine must still hold 2 after "Cancel".
    compare.ui()->txtSteps->setText("9");
    e().m_optimMode = 0;
    QTest::mouseClick(compare.ui()->cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(compare.isVisible());
    EXPECT_EQ(e().m_compareGames, 2);
    MyOptimRun optim;
    QTest::mouseClick(optim.ui()->cmdCancel, Qt::LeftButton);
    EXPECT_EQ(e().m_optimSteps, 10);
    EXPECT_EQ(e().m_optimMode.load(), 0);
    EXPECT_TRUE(jobs.jobs.empty());
}

TEST_F(EvJobs, WhileAJobRunsNeitherDialogStartsOrCancelsIt)
{
    RunCompareEV compare;
    MyOptimRun optim;
    compare.show();
    optim.show();
    // 5 differs from the engine's values, so a refused "OK" that wrote the fields anyway would
    // show.
    compare.ui()->txtSteps->setText("5");
    optim.ui()->txtSteps->setText("5");

    GatedJobs jobs;
    // One game of at most three moves keeps the real job short once the gate opens.
    e().m_compareGames = 1;
    e().m_compareMaxMoves = 3;
    e().startOptimization(1);
    ASSERT_EQ(jobs.started(), 1);
    // The job has been started, but its thread has not reached mode 9 yet.
    ASSERT_NE(XBase::me()->m_mode.load(), MODE_OPTIMIZE);
    // The job code alone already counts as running. Checking only the mode would leave a gap
    // between the start and the thread's first step, in which a second job could begin.
    EXPECT_TRUE(zu::isOptimizationRunning());
    QTest::mouseClick(compare.ui()->cmdOK, Qt::LeftButton);
    QTest::mouseClick(optim.ui()->cmdOK, Qt::LeftButton);
    EXPECT_EQ(messages("Optimization is running"), 2);
    EXPECT_TRUE(compare.isVisible()) << "a refused dialog stays open";
    EXPECT_TRUE(optim.isVisible());
    EXPECT_EQ(e().m_compareGames, 1) << "the running job's fields are not touched";
    EXPECT_EQ(e().m_optimSteps, 10);
    QTest::mouseClick(compare.ui()->cmdCancel, Qt::LeftButton);
    QTest::mouseClick(optim.ui()->cmdCancel, Qt::LeftButton);
    // Clearing the code here would take the job away from the thread that is about to read it.
    EXPECT_EQ(e().m_optimMode.load(), 1) << "Cancel leaves the running job's code";
    EXPECT_EQ(jobs.started(), 1);

    // Joins the job's thread, so its message and the cleared code can be read right after.
    jobs.finish();
    EXPECT_EQ(messages("Compare evaluation attributes\nResult:0"), 1) << "the first job ran to its end";
    EXPECT_FALSE(zu::isOptimizationRunning());

    // Mode 9 alone (a job between two of its games) refuses as well.
    XBase::me()->setMode(MODE_OPTIMIZE);
    // The code is 0 again by now, so this refusal rests on the mode alone. It adds the third
    // message and returns false.
    EXPECT_FALSE(zu::startOptimizationJob(2, zu::kOptimizationIsRunning));
    EXPECT_EQ(messages("Optimization is running"), 3);
}

TEST_F(EvJobs, NoJobStartsBesideAComputerMove)
{
    RecordedJobs jobs;
    RunCompareEV compare;
    // The two flags are tried one at a time, since either must be enough to refuse: a move being
    // computed, or one that is due but not begun.
    e().m_thinking = true;
    QTest::mouseClick(compare.ui()->cmdOK, Qt::LeftButton);
    e().m_thinking = false;
    e().m_computerDue = true;
    QTest::mouseClick(compare.ui()->cmdOK, Qt::LeftButton);
    e().m_computerDue = false;
    EXPECT_TRUE(jobs.jobs.empty());
    EXPECT_EQ(m_env.count("message"), 2);
    // With both flags down the same dialog starts job 1, so the refusals left nothing behind that
    // blocks it.
    QTest::mouseClick(compare.ui()->cmdOK, Qt::LeftButton);
    EXPECT_EQ(jobs.jobs, std::vector<int>{1});
}

TEST_F(EvJobs, TheCompareCommandKeepsOneDialogAndRefusesWhileAJobRuns)
{
    // The caller owns the dialog. The command fills the pointer on the first call that is not
    // refused and shows the same object again later.
    std::unique_ptr<RunCompareEV> kept;
    XBase::me()->setMode(MODE_OPTIMIZE);
    zu::compareComputers(kept);
    EXPECT_EQ(messages("Optimization running"), 1);
    EXPECT_FALSE(kept);

    XBase::me()->setMode(MODE_PLAY);
    zu::compareComputers(kept);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->isVisible());
    RunCompareEV* first = kept.get();
    kept->ui()->txtMoves->setText("77");
    kept->hide();
    // The field changes while the dialog is hidden. Showing it again does not read the engine
    // anew, so the edit still says 77 and not 10.
    e().m_compareMaxMoves = 10;
    zu::compareComputers(kept);
    EXPECT_EQ(kept.get(), first);
    EXPECT_EQ(kept->ui()->txtMoves->text(), "77") << "the edits keep what was typed";
}

TEST_F(EvJobs, AJobThatFindsNoThreadLeavesNoJobCodeBehind)
{
    // A starter that returns false reports that no thread could be started.
    zu::setZuOptimizeThreadStarter([] { return false; });
    e().startOptimization(3);
    zu::setZuOptimizeThreadStarter({});
    // No job will come to clear the code, so startOptimization() has to do it. If 3 stayed there,
    // every later job would be refused as if one were running.
    EXPECT_EQ(e().m_optimMode.load(), 0);
    EXPECT_FALSE(zu::isOptimizationRunning());
}

}  // namespace
