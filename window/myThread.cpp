#include "window/myThread.h"

#include <QPointer>

#include <algorithm>
#include <vector>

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
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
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
    // Their deleteLater may never run now that the event loop is over.
    for (QPointer<QThread>& t : workers())
        delete t.data();
    workers().clear();
}

}  // namespace zu
