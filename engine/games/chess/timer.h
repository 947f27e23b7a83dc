// Millisecond stopwatch of the chess engine, on the monotonic clock (the wall
// clock can jump, a search deadline must not).
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace chess {

class Timer {
public:
    using Clock = std::chrono::steady_clock;

    // Starts the watch; a stopped watch resumes where it stopped.
    void init()
    {
        if (m_running)
            return;
        m_startTime = Clock::now();
        m_start = toMs(m_startTime) - m_resumeOffset;
        m_running = true;
    }

    // Elapsed milliseconds: running, up to now; stopped, up to the stop.
    std::uint64_t getms()
    {
        if (m_running) {
            m_currentTime = Clock::now();
            m_current = toMs(m_currentTime);
            return m_current - m_start;
        }
        return m_stop - m_start;
    }

    void stop()
    {
        if (!m_running)
            return;
        m_stopTime = Clock::now();
        m_stop = toMs(m_stopTime);
        m_resumeOffset = m_stop - m_start;
        m_running = false;
    }

    void reset()
    {
        m_start = m_stop = m_current = m_resumeOffset = 0;
        m_startTime = m_stopTime = m_currentTime = Clock::time_point();
        m_running = false;
    }

    void display() { std::printf("%6.2f", static_cast<double>(getms()) / 1000.0); }

    void displayhms()
    {
        const std::uint64_t s = getms() / 1000;
        std::printf("%02d:%02d:%02d", static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60),
                    static_cast<int>(s % 60));
    }

    // Milliseconds on the monotonic clock (an arbitrary but fixed origin).
    static std::uint64_t getsysms() { return toMs(Clock::now()); }

    bool isRunning() const { return m_running; }

private:
    static std::uint64_t toMs(Clock::time_point t)
    {
        return static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count());
    }

    std::uint64_t m_start = 0;
    std::uint64_t m_stop = 0;
    std::uint64_t m_current = 0;
    std::uint64_t m_resumeOffset = 0;
    Clock::time_point m_startTime;
    Clock::time_point m_stopTime;
    Clock::time_point m_currentTime;
    bool m_running = false;
};

}  // namespace chess
