// A thread of a game's own (a puzzle being made, a solver): one at a time, with a stop flag
// its work reads, and its result handed to the GUI thread through the event loop. The game
// stops and joins it in BaseGame::stopWork and when it is destroyed.
#pragma once

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>
#include <thread>
#include <utility>

namespace zu {

class GameWorker {
public:
    GameWorker() = default;
    GameWorker(GameWorker const&) = delete;
    GameWorker& operator=(GameWorker const&) = delete;
    ~GameWorker() { stop(); }

    // Runs `work` on a thread of its own, once the one before has ended.
    template <class Work> void start(Work work)
    {
        join();
        m_stop = false;
        m_thread = std::thread(std::move(work));
    }
    // Tells the work to stop; it ends when it next looks at the flag.
    void requestStop() { m_stop = true; }
    // Tells the work to stop and waits for it.
    void stop()
    {
        m_stop = true;
        join();
        m_stop = false;
    }
    void join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    bool stopping() const { return m_stop.load(); }
    std::atomic<bool>* stopFlag() { return &m_stop; }

    // Runs `then` on the GUI thread when its event loop takes it up (never without an
    // application).
    template <class Then> static void handBack(Then then)
    {
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, std::move(then), Qt::QueuedConnection);
    }

private:
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
};

}  // namespace zu
