// The seeded random source and its ranges.
#include <gtest/gtest.h>

#include "platform/engine/random.h"

// Two generators with one seed are drawn in lockstep through the loop, for integers and floats
// alike, so a draw taken from only one of them would upset the later comparisons.
TEST(Random, RangesAndSeeds) {
    engine::Random a(42), b(42);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 10000; ++i) {
        int v = a.range(0, 4);
        ASSERT_EQ(v, b.range(0, 4)) << "same seed, same sequence";
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4) << "the upper bound is excluded";
        // Ten thousand draws make it practically certain that both ends, 0 and 3, turn up.
        sawLow |= v == 0;
        sawHigh |= v == 3;
        float f = a.range(-1.f, 1.f);
        ASSERT_EQ(f, b.range(-1.f, 1.f));
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(a.range(5, 5), 5) << "equal bounds give the lower one";
    // Reversed bounds also give the first argument.
    EXPECT_EQ(a.range(5, 2), 5);
    EXPECT_EQ(a.range(2.5f, 2.5f), 2.5f);
    engine::Random c(43);
    EXPECT_NE(engine::Random(42).next32(), c.next32());
}
