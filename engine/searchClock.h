// The thinking time of an iterative-deepening search. The clock is read only every
// CLOCK_NODES nodes (well under a millisecond), so a search aims a little under the time of
// the move; and it starts no further depth once its share of the time is gone (the next
// depth would not finish in what is left). Each search names its share: how much longer
// its next depth takes than the last one differs from game to game.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace zu {

class SearchClock {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int CLOCK_NODES = 1024;  // nodes between two looks at the clock and the stop request
    static constexpr double AIM_SHARE = 0.95;
    static constexpr std::int64_t MARGIN_MS = 50;

    // What a search aims at for a move of `ms` milliseconds; 0 when there is no limit.
    static std::int64_t aimMs(std::int64_t ms)
    {
        if (ms <= 0)
            return 0;
        const auto aim = static_cast<std::int64_t>(static_cast<double>(ms) * AIM_SHARE);
        return aim > 2 * MARGIN_MS ? aim - MARGIN_MS : std::max<std::int64_t>(aim, 1);
    }

    // Whether a further depth starts after `elapsedMs` of a move of `limitMs`.
    static bool startsDepth(double elapsedMs, double limitMs, double share) { return elapsedMs <= share * limitMs; }

    // Starts the clock of a move of `limitMs` milliseconds (0 or less: no time limit).
    void start(std::int64_t limitMs)
    {
        m_start = Clock::now();
        m_limitMs = std::max<std::int64_t>(limitMs, 0);
        m_aimMs = aimMs(m_limitMs);
    }

    bool timed() const { return m_limitMs > 0; }

    // Whether the search looks at the clock and at a stop request at its `nodes`-th node.
    static bool isClockNode(std::uint64_t nodes) { return nodes % CLOCK_NODES == 0; }

    // The clock reads (searchClock.cpp), out of the searches' node paths.
    double elapsedMs() const;
    // The aim is reached; never without a time limit.
    bool isUp() const;
    // Whether a further depth starts now, `share` of the move's time being the last start;
    // always without a time limit.
    bool startsDepth(double share) const;

private:
    Clock::time_point m_start;
    std::int64_t m_limitMs = 0;
    std::int64_t m_aimMs = 0;
};

}  // namespace zu
