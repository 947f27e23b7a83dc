/*
 * Measures a search against the steady clock, using the start, aim and limit that start() stores,
 * so start() has to come first.
 */
#include "engine/searchClock.h"

namespace zu {

double SearchClock::elapsedMs() const
{
    return std::chrono::duration<double, std::milli>(Clock::now() - m_start).count();
}

bool SearchClock::isUp() const { return timed() && Clock::now() - m_start >= std::chrono::milliseconds(m_aimMs); }

bool SearchClock::startsDepth(double share) const
{
    return !timed() || startsDepth(elapsedMs(), double(m_limitMs), share);
}

}  // namespace zu
