#include "window/myThread.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <vector>

#include "base/guiCalls.h"
#include "engine/xengine.h"

std::atomic<int> MyThread::s_started{0};
std::atomic<int> MyOptimizeThread::s_started{0};

namespace {

// Started workers that still exist; touched on the GUI thread only.
std::vector<QPointer<QThread>>& workers()
{
    static std::vector<QPointer<QThread>> list;
    return list;
}

// Deletes finished workers on the GUI thread. Each worker hands itself over from its own
// thread as it finishes, through a queue under a lock, so everything it did is ordered
// before its deletion (also for the thread sanitizer, which cannot see the locks inside
// Qt that order a deleteLater).
mylb::GuiCalls& reaper()
{
    static QPointer<mylb::GuiCalls> calls;
    if (!calls)
        calls = new mylb::GuiCalls(QCoreApplication::instance());
    return *calls;
}

void reap(QPointer<QThread> const& thread)
{
    if (!thread)
        return;      // already deleted by stopAndJoinWorkers
    thread->wait();  // its finish may still be running
    delete thread.data();
}

void prune()
{
    auto& list = workers();
    list.erase(std::remove_if(list.begin(), list.end(), [](QPointer<QThread> const& t) { return t.isNull(); }),
               list.end());
}

}  // namespace

void MyThread::run()
{
    ++s_started;
    if (XEngine* engine = XEngine::pMe)
        engine->runThread();
}

void MyOptimizeThread::run()
{
    ++s_started;
    if (XEngine* engine = XEngine::pMe)
        engine->runOptimization();
}

namespace zu {

bool startWorker(QThread* thread)
{
    if (!thread)
        return false;
    prune();
    mylb::GuiCalls* calls = &reaper();
    QObject::connect(
        thread, &QThread::finished, thread,
        [thread, calls]() {
            QPointer<QThread> self(thread);
            calls->post([self]() { reap(self); });
        },
        Qt::DirectConnection);
    thread->start(QThread::InheritPriority);
    if (!thread->isRunning() && !thread->isFinished()) {
        // No thread could be made: no finished() will ever come.
        delete thread;
        return false;
    }
    workers().emplace_back(thread);
    return true;
}

bool isWorkerRunning()
{
    prune();
    for (QPointer<QThread> const& t : workers())
        if (t && !t->isFinished())
            return true;
    return false;
}

void stopAndJoinWorkers()
{
    if (workers().empty())
        return;
    if (isWorkerRunning())
        if (XEngine* engine = XEngine::pMe)
            engine->requestStop();
    for (QPointer<QThread>& t : workers())
        if (t)
            t->wait();
    // Their hand-overs are queued by now; the event loop may never run them.
    reaper().runAll();
    for (QPointer<QThread>& t : workers())
        delete t.data();
    workers().clear();
}

}  // namespace zu
