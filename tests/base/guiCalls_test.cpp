// Work handed to the GUI thread from many threads at once: every item runs there, once, in
// the order its thread posted it, with the data it captured; items left when the receiver
// goes are dropped. Under the thread sanitizer this also checks the hand-over itself.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/guiCalls.h"

namespace {

void runQueued()
{
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

}  // namespace

TEST(GuiCalls, ItemsFromManyThreadsRunOnTheGuiThreadInTheirOrderWithTheirData)
{
    constexpr int THREADS = 8;
    constexpr int ITEMS = 200;
    mylb::GuiCalls calls;
    QThread* gui = QThread::currentThread();
    // Touched on the GUI thread only, by the work.
    std::vector<std::vector<int>> seen(THREADS);
    std::vector<std::string> texts;
    std::atomic<int> offGui{0};

    std::vector<std::thread> workers;
    for (int t = 0; t < THREADS; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < ITEMS; ++i) {
                // Made here, read there: the hand-over must carry the whole object.
                auto text = std::make_shared<std::string>("item " + std::to_string(t) + "/" + std::to_string(i));
                calls.post([&, t, i, text] {
                    if (QThread::currentThread() != gui)
                        ++offGui;
                    seen[t].push_back(i);
                    texts.push_back(*text);
                });
            }
        });
    }
    for (std::thread& w : workers)
        w.join();
    for (int i = 0; i < 1000 && calls.pending() > 0; ++i)
        runQueued();

    EXPECT_EQ(calls.pending(), 0u);
    EXPECT_EQ(offGui.load(), 0);
    ASSERT_EQ(texts.size(), static_cast<size_t>(THREADS * ITEMS));
    for (int t = 0; t < THREADS; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(ITEMS)) << "thread " << t;
        for (int i = 0; i < ITEMS; ++i)
            ASSERT_EQ(seen[t][i], i) << "thread " << t << " posted in order";
    }
}

TEST(GuiCalls, RunAllTakesEveryQueuedItemAndTheirWakeUpsFindNothing)
{
    mylb::GuiCalls calls;
    int runs = 0;
    std::thread worker([&] {
        for (int i = 0; i < 50; ++i)
            calls.post([&runs] { ++runs; });
    });
    worker.join();
    calls.runAll();
    EXPECT_EQ(runs, 50);
    runQueued();
    EXPECT_EQ(runs, 50) << "each item once";
    calls.post(nullptr);
    EXPECT_EQ(calls.pending(), 0u) << "no empty work";
}

TEST(GuiCalls, ItemsStillQueuedWhenTheReceiverGoesAreDropped)
{
    auto ran = std::make_shared<int>(0);
    std::weak_ptr<int> watch = ran;
    {
        auto calls = std::make_unique<mylb::GuiCalls>();
        std::thread worker([&calls, ran] { calls->post([ran] { ++*ran; }); });
        worker.join();
        ran.reset();
        EXPECT_FALSE(watch.expired()) << "the queue holds the work's data";
    }
    runQueued();
    EXPECT_TRUE(watch.expired()) << "dropped with the receiver, never run";
}
