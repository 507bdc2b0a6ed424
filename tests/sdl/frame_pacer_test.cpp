// The frame pacer on a simulated clock: frames begin on the display's grid, one sleep at most
// each, whatever the frames cost.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/sdl/frame_pacer.h"

namespace {

constexpr double kPeriod = 1.0 / 60;

// Runs frames that each work for `work(i)` seconds until `seconds` have passed, sleeping as
// told; returns the start times of the frames.
template <typename Work>
std::vector<double> run(sdl::FramePacer& pacer, double seconds, Work work) {
    std::vector<double> starts;
    double now = 0;
    for (int i = 0; now < seconds; ++i) {
        now += pacer.delayBefore(now);
        starts.push_back(now);
        now += work(i);
    }
    return starts;
}

TEST(FramePacer, FramesBeginOnTheGridSoASecondHoldsExactlySixty) {
    // Cheap frames, dear ones and a mix: none changes the rate while a frame fits its period.
    for (double cost : {0.0005, 0.008, 0.0165}) {
        sdl::FramePacer pacer(kPeriod);
        std::vector<double> starts = run(pacer, 10, [&](int i) { return i % 3 ? cost : 0.001; });
        ASSERT_GE(starts.size(), 600u) << cost;
        for (size_t i = 0; i < starts.size(); ++i) {
            ASSERT_NEAR(starts[i], static_cast<double>(i) * kPeriod, 1e-9) << cost << " " << i;
        }
    }
}

TEST(FramePacer, AStallStartsTheGridAgainInsteadOfRushing) {
    sdl::FramePacer pacer(kPeriod);
    std::vector<double> starts = run(pacer, 1, [](int i) { return i == 10 ? 0.5 : 0.001; });
    double stallEnd = starts[10] + 0.5;
    EXPECT_DOUBLE_EQ(starts[11], stallEnd);
    for (size_t i = 12; i < starts.size(); ++i) {
        EXPECT_NEAR(starts[i] - starts[i - 1], kPeriod, 1e-9) << i;
    }
    // A frame a little late keeps its place on the grid, so the next one comes sooner.
    sdl::FramePacer late(kPeriod);
    starts = run(late, 0.2, [](int i) { return i == 3 ? kPeriod * 1.5 : 0.001; });
    EXPECT_NEAR(starts[4], 4.5 * kPeriod, 1e-9);
    EXPECT_NEAR(starts[5], 5 * kPeriod, 1e-9);
}

TEST(FramePacer, AfterAPresentInSyncTheDisplaySetsThePace) {
    sdl::FramePacer pacer(kPeriod);
    EXPECT_EQ(pacer.delayBefore(0), 0);
    // The present waited for the blank at 0.0171 s: the next frame begins at once ...
    pacer.presentedInSync(0.0171);
    EXPECT_EQ(pacer.delayBefore(0.0172), 0);
    // ... and when it presents nothing, the one after waits for the next blank.
    EXPECT_NEAR(pacer.delayBefore(0.0180), 0.0171 + kPeriod - 0.0180, 1e-12);
    // No period: nothing ever waits.
    sdl::FramePacer free(0);
    EXPECT_EQ(free.delayBefore(0), 0);
    EXPECT_EQ(free.delayBefore(0.001), 0);
}

}  // namespace
