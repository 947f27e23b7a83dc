// The move driver's random generator: a seed repeats its sequence, which is the C
// library's rand() sequence for that seed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/random.h"
#include "engine/xengine.h"

namespace {

TEST(Random, TheMoveDriverOwnsItAndASeedRepeatsItsSequence)
{
    // The generator is a member of the move driver, so the driver has to exist before the shared
    // one is asked for.
    ASSERT_NE(XEngine::pMe, nullptr);
    zu::Random& random = zu::random();
    EXPECT_EQ(&random, &XEngine::pMe->m_random);
    // Other code draws from the same generator, so its seed is kept and set again at the end.
    const unsigned before = random.seedValue();
    for (unsigned seed : {1u, 7u, 123456u}) {
        SCOPED_TRACE(seed);
        random.seed(seed);
        EXPECT_EQ(random.seedValue(), seed);
        // Both generators start from the same seed and are then drawn from in step.
        std::srand(seed);
        for (int i = 0; i < 50; ++i)
            ASSERT_EQ(random.next(), std::rand()) << i;
    }
    random.seed(before);
}

TEST(Random, BelowStaysInItsRange)
{
    // A generator of its own leaves the shared sequence alone.
    zu::Random random(3);
    // The largest bound fits the array exactly, and 2000 draws give each of its 100 values about
    // 20 chances.
    for (int n : {1, 2, 7, 100}) {
        bool seen[100] = {};
        for (int i = 0; i < 2000; ++i) {
            const int r = random.below(n);
            ASSERT_GE(r, 0);
            ASSERT_LT(r, n);
            seen[r] = true;
        }
        for (int r = 0; r < n; ++r)
            EXPECT_TRUE(seen[r]) << n << " never gave " << r;
    }
    // A bound of zero or less has no valid range and gives 0.
    EXPECT_EQ(random.below(0), 0);
    EXPECT_EQ(random.below(-5), 0);
}

}  // namespace
