// Work handed from any thread to the thread of a receiver object (the GUI thread).
//
// The work and the data it captured travel in a queue under a std::mutex; only a bare
// wake-up goes through Qt's event queue. So the hand-over is ordered by a lock that every
// checker sees, the thread sanitizer included (Qt's own queue locks are out of its sight).
// Each wake-up runs one item, in the order the items were posted; items still queued when
// the receiver goes are dropped with it.
#pragma once

#include <QObject>

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace mylb {

class GuiCalls : public QObject {
    Q_OBJECT
public:
    explicit GuiCalls(QObject* parent = nullptr);
    ~GuiCalls() override;

    // Any thread: queues the work and wakes the receiver's thread for it.
    void post(std::function<void()> work);
    // The receiver's thread: runs every queued item now (their wake-ups then find none).
    void runAll();
    // Items queued and not yet run.
    std::size_t pending() const;

private:
    Q_INVOKABLE void runOne();
    bool takeOne(std::function<void()>& work);

    mutable std::mutex m_lock;
    std::deque<std::function<void()>> m_queue;
};

}  // namespace mylb
