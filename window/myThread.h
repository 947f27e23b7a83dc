// The worker threads: one MyThread per computer move, one MyOptimizeThread per optimiser
// job. Each is started by the window, deletes itself when it has finished, and is stopped
// and joined when the program ends before anything it uses is destroyed.
#pragma once

#include <QThread>

#include <atomic>

class MyThread : public QThread {
    Q_OBJECT
public:
    // Threads of this kind started so far (a computer move is one each).
    static std::atomic<int> s_started;

protected:
    // The move driver's search and move: XEngine::runThread.
    void run() override;
};

class MyOptimizeThread : public QThread {
    Q_OBJECT
public:
    static std::atomic<int> s_started;

protected:
    // The stored optimiser job: XEngine::runOptimization.
    void run() override;
};

namespace zu {

// Starts the thread object (made with new, without parent) with the caller's priority;
// it is deleted on the GUI thread once it has finished. False, and the object deleted at
// once, when the thread could not be started.
bool startWorker(QThread* thread);
// A started worker has not finished yet.
bool isWorkerRunning();
// Asks the engine to stop a running search or job and waits until every started worker
// has finished. Called on the GUI thread before the window or the core goes away.
void stopAndJoinWorkers();

}  // namespace zu
