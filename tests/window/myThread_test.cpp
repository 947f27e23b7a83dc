// The worker threads: started by the window only, deleted once finished, stopped and
// joined on request; an optimiser job on its own thread reports back and restores the mode.
#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/launchers.h"
#include "window/myThread.h"
#include "windowFixture.h"

namespace {

class MyThreadTest : public WindowTest {
protected:
    void TearDown() override
    {
        zu::stopAndJoinWorkers();
        drain();
    }
    static void deleteFinished()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};

// A worker that runs until the engine is asked to stop.
class StoppableThread : public QThread {
protected:
    void run() override
    {
        started = true;
        while (!XEngine::pMe->isStopRequested())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sawStop = true;
    }

public:
    static inline std::atomic<bool> started{false};
    static inline std::atomic<bool> sawStop{false};
};

}  // namespace

TEST_F(MyThreadTest, NothingStartsWithoutAWindow)
{
    g_pWindow = nullptr;
    const int before = MyThread::s_started.load();
    EXPECT_FALSE(launchZuThread());
    EXPECT_FALSE(launchZuOptimizeThread());
    EXPECT_FALSE(MainWindow::launchZuThread());
    EXPECT_FALSE(zu::isWorkerRunning());
    EXPECT_EQ(MyThread::s_started.load(), before);
    g_pWindow = &window();
}

TEST_F(MyThreadTest, AFinishedWorkerIsDeletedOnTheGuiThread)
{
    QThread* first = QThread::create([] {});
    QPointer<QThread> watch(first);
    ASSERT_TRUE(zu::startWorker(first));
    first->wait();
    deleteFinished();
    EXPECT_TRUE(watch.isNull()) << "deleted once finished";
    EXPECT_FALSE(zu::isWorkerRunning());

    // A second worker is a new object.
    QThread* second = QThread::create([] {});
    QPointer<QThread> watchSecond(second);
    ASSERT_TRUE(zu::startWorker(second));
    second->wait();
    deleteFinished();
    EXPECT_TRUE(watchSecond.isNull());
}

TEST_F(MyThreadTest, ManyWorkersFinishingTogetherAreEachDeletedOnceOnTheGuiThread)
{
    // Each worker writes its own slot; the GUI thread reads them once they are deleted, and
    // deletes each right after its thread's last step (with the thread sanitizer this checks
    // that both are ordered after the worker's work).
    constexpr int WORKERS = 16;
    std::vector<int> marks(WORKERS, 0);
    std::vector<QPointer<QThread>> watch;
    for (int i = 0; i < WORKERS; ++i) {
        QThread* t = QThread::create([&marks, i] { marks[i] = i + 1; });
        watch.emplace_back(t);
        ASSERT_TRUE(zu::startWorker(t));
    }
    for (int round = 0; round < 2000; ++round) {
        deleteFinished();
        bool all = true;
        for (QPointer<QThread> const& t : watch)
            all = all && t.isNull();
        if (all)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (int i = 0; i < WORKERS; ++i) {
        EXPECT_TRUE(watch[i].isNull()) << "worker " << i << " deleted";
        EXPECT_EQ(marks[i], i + 1);
    }
    EXPECT_FALSE(zu::isWorkerRunning());

    // Workers still finishing when the stop comes are joined and deleted by it.
    for (int i = 0; i < WORKERS; ++i) {
        QThread* t = QThread::create([&marks, i] { marks[i] = -i; });
        watch[i] = t;
        ASSERT_TRUE(zu::startWorker(t));
    }
    zu::stopAndJoinWorkers();
    for (int i = 0; i < WORKERS; ++i) {
        EXPECT_TRUE(watch[i].isNull()) << "worker " << i << " deleted by the stop";
        EXPECT_EQ(marks[i], -i);
    }
    deleteFinished();  // their hand-overs find nothing left to delete
}

TEST_F(MyThreadTest, StoppingAsksTheEngineAndWaitsForEveryWorker)
{
    StoppableThread::started = false;
    StoppableThread::sawStop = false;
    ASSERT_TRUE(zu::startWorker(new StoppableThread));
    for (int i = 0; i < 1000 && !StoppableThread::started; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(StoppableThread::started.load());
    zu::stopAndJoinWorkers();
    EXPECT_TRUE(StoppableThread::sawStop.load());
    EXPECT_FALSE(zu::isWorkerRunning());
}

TEST_F(MyThreadTest, AnOptimiserJobRunsOnItsThreadAndReportsItsResult)
{
    CurrentGame scope(CurrentGame::make());
    core().setMode(MODE_PLAY);
    appl().boxes.clear();
    const int before = MyOptimizeThread::s_started.load();
    const int games = engine().m_compareGames;
    engine().m_compareGames = 0;  // a comparison of no games: the job's frame only
    engine().startOptimization(1);
    for (int i = 0; i < 2000 && (zu::isWorkerRunning() || engine().m_optimMode.load() != 0); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    zu::stopAndJoinWorkers();
    drain();
    EXPECT_EQ(MyOptimizeThread::s_started.load() - before, 1) << "its own thread";
    EXPECT_EQ(core().m_mode.load(), MODE_PLAY) << "the mode from before the job";
    ASSERT_EQ(appl().boxes.size(), 1u);
    EXPECT_EQ(appl().boxes[0].kind, "message");
    EXPECT_EQ(appl().boxes[0].text, "Compare evaluation attributes\nResult:0");
    engine().m_compareGames = games;
}
