// The thinking time of the games' own searches: what a move of a given time aims at, when a
// further depth starts, and a clock without a time limit.
#include <gtest/gtest.h>

#include "engine/searchClock.h"

using zu::SearchClock;

// A move aims a little under its time: never above it, never at nothing, and with the
// margin once the time is long enough to give it.
TEST(SearchClock, AMoveAimsALittleUnderItsTime)
{
    struct Case {
        std::int64_t ms, aim;
    } const cases[] = {
        {0, 0},    {-40, 0},                               // no limit
        {1, 1},    {2, 1},      {100, 95},    {106, 100},  // too short for the margin: the share alone
        {107, 51}, {1000, 900}, {2000, 1850}, {60000, 56950},
    };
    for (Case const& c : cases)
        EXPECT_EQ(SearchClock::aimMs(c.ms), c.aim) << c.ms << " ms";
    for (std::int64_t ms = 1; ms <= 5000; ++ms) {
        const std::int64_t aim = SearchClock::aimMs(ms);
        ASSERT_GE(aim, 1) << ms;
        ASSERT_LE(aim, ms) << ms;
        if (ms > 1)
            ASSERT_LE(double(aim), 0.95 * double(ms)) << ms;
        if (ms >= 200)
            ASSERT_LE(aim, ms - SearchClock::MARGIN_MS) << ms;
    }
}

// A further depth starts while no more than the search's share of the move's time is gone.
TEST(SearchClock, AFurtherDepthStartsWithinItsShareOfTheTime)
{
    struct Case {
        double elapsed, limit, share;
        bool starts;
    } const cases[] = {
        {0, 1000, 0.6, true},      {599.9, 1000, 0.6, true}, {600, 1000, 0.6, true},
        {600.1, 1000, 0.6, false}, {950, 1000, 0.6, false},  {300, 1000, 0.3, true},
        {301, 1000, 0.3, false},   {1000, 1000, 1.0, true},  {1, 0, 0.6, false},
    };
    for (Case const& c : cases)
        EXPECT_EQ(SearchClock::startsDepth(c.elapsed, c.limit, c.share), c.starts)
            << c.elapsed << " of " << c.limit << " at " << c.share;
}

TEST(SearchClock, WithoutALimitTheTimeIsNeverUpAndEveryDepthStarts)
{
    for (std::int64_t limit : {std::int64_t(0), std::int64_t(-1)}) {
        SearchClock clock;
        clock.start(limit);
        EXPECT_FALSE(clock.timed());
        EXPECT_FALSE(clock.isUp());
        EXPECT_TRUE(clock.startsDepth(0.0));
        EXPECT_GE(clock.elapsedMs(), 0.0);
    }
}

// A move of 1 ms: once 2 ms are gone its aim is reached and no further depth starts, while a
// long move's clock, started at the same time, still goes on.
TEST(SearchClock, TheAimIsReachedOnceItsTimeIsGone)
{
    SearchClock shortMove, longMove;
    shortMove.start(1);
    longMove.start(600000);
    EXPECT_TRUE(shortMove.timed());
    while (shortMove.elapsedMs() <= 2.0) {
    }
    EXPECT_TRUE(shortMove.isUp());
    EXPECT_FALSE(shortMove.startsDepth(0.6));
    EXPECT_FALSE(longMove.isUp());
    EXPECT_TRUE(longMove.startsDepth(0.6));
}

// The search looks at the clock once every CLOCK_NODES nodes.
TEST(SearchClock, TheClockIsReadEveryFewNodes)
{
    int looks = 0;
    for (std::uint64_t n = 1; n <= 10 * SearchClock::CLOCK_NODES; ++n)
        looks += SearchClock::isClockNode(n) ? 1 : 0;
    EXPECT_EQ(looks, 10);
    EXPECT_TRUE(SearchClock::isClockNode(SearchClock::CLOCK_NODES));
    EXPECT_FALSE(SearchClock::isClockNode(SearchClock::CLOCK_NODES - 1));
}
