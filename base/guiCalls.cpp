/*
 * Each post puts one item at the back of the queue and schedules one runOne; runOne and runAll
 * both draw from the front through takeOne.
 */
#include "base/guiCalls.h"

#include <QMetaObject>

#include <utility>

namespace mylb {

GuiCalls::GuiCalls(QObject* parent) : QObject(parent) {}

GuiCalls::~GuiCalls() = default;

void GuiCalls::post(std::function<void()> work)
{
    if (!work)
        return;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_queue.push_back(std::move(work));
    }
    // By name: the wake-up carries nothing of ours across the threads.
    QMetaObject::invokeMethod(this, "runOne", Qt::QueuedConnection);
}

bool GuiCalls::takeOne(std::function<void()>& work)
{
    // The lock is gone before the item runs, so the work may itself call post.
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_queue.empty())
        return false;
    work = std::move(m_queue.front());
    m_queue.pop_front();
    return true;
}

void GuiCalls::runOne()
{
    std::function<void()> work;
    if (takeOne(work))
        work();
}

void GuiCalls::runAll()
{
    std::function<void()> work;
    while (takeOne(work)) {
        work();
        // Frees the captured data outside the lock; otherwise the assignment in takeOne would
        // destroy it while m_lock is held.
        work = nullptr;
    }
}

std::size_t GuiCalls::pending() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_queue.size();
}

}  // namespace mylb
