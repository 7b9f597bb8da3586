// When the window's loop turns its next frame: at the display's rate in
// motion, at once for the input that ends a rest or a pass that drew nothing.
#include <gtest/gtest.h>

#include "engine/backend/sdl/FramePacer.h"

namespace {

using engine::FramePacer;

constexpr double kSlot = 1.0 / 60;

TEST(FramePacerTest, InMotionFramesFollowTheBeatOfTheDisplay) {
    FramePacer pacer(kSlot, 10.0);
    double begin = 10.0;
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        // Each frame takes 4 ms to draw, and a present that does not wait.
        auto plan = pacer.AfterFrame(false, true, false, begin + 0.004, false);
        EXPECT_EQ(plan.waitForEvents, 0) << "a drawn frame sleeps";
        EXPECT_NEAR(plan.sleepUntil, 10.0 + i * kSlot, 1e-9) << "a refresh after the last one was due";
        // The sleep ends half a millisecond late: the beat does not move.
        begin = plan.sleepUntil + 0.0005;
        const double dt = pacer.Begin(begin, false);
        EXPECT_NEAR(dt, i == 1 ? kSlot + 0.0005 : kSlot, 1e-9);
    }
    // A frame that took longer than a refresh: the next one starts at once,
    // and the beat follows from there.
    auto late = pacer.AfterFrame(false, true, false, begin + 0.030, false);
    EXPECT_NEAR(late.sleepUntil, begin + 0.030, 1e-9);
    pacer.Begin(begin + 0.030, false);
    EXPECT_NEAR(pacer.AfterFrame(false, true, false, begin + 0.034, false).sleepUntil, begin + 0.030 + kSlot, 1e-9);
}

TEST(FramePacerTest, APresentThatWaitsForTheDisplayLeavesHalfARefresh) {
    FramePacer pacer(kSlot, 5.0);
    auto plan = pacer.AfterFrame(false, true, true, 5.0 + 0.012, false);
    EXPECT_EQ(plan.waitForEvents, 0);
    EXPECT_NEAR(plan.sleepUntil, 5.0 + kSlot / 2, 1e-9);
}

TEST(FramePacerTest, APassThatDrewNothingTakesTheNextEventAtOnce) {
    FramePacer pacer(kSlot, 1.0);
    // A press read; the picture has not changed (nothing was put on screen).
    auto plan = pacer.AfterFrame(false, false, false, 1.001, true);
    EXPECT_NEAR(plan.waitForEvents, kSlot - 0.001, 1e-9) << "events are waited for until the beat";
    // The release comes 2 ms later: the next frame begins then, and its
    // step is the time since the last one began.
    EXPECT_NEAR(pacer.Begin(1.003, true), 0.003, 1e-9);
    EXPECT_NEAR(pacer.AfterFrame(false, true, false, 1.005, false).sleepUntil, 1.003 + kSlot, 1e-9)
        << "the beat starts again from the frame the event began";
}

TEST(FramePacerTest, APassThatDrewNothingWithNoInputSleepsToTheBeat) {
    FramePacer pacer(kSlot, 1.0);
    auto plan = pacer.AfterFrame(false, false, false, 1.001, false);  // a routine waits for seconds
    EXPECT_EQ(plan.waitForEvents, 0);
    EXPECT_NEAR(plan.sleepUntil, 1.0 + kSlot, 1e-9);
}

TEST(FramePacerTest, AStillWindowWaitsForEventsAndItsRestIsNoGameTime) {
    FramePacer pacer(kSlot, 0.0);
    auto plan = pacer.AfterFrame(true, false, false, 0.002, false);
    EXPECT_TRUE(plan.still);
    EXPECT_EQ(plan.waitForEvents, FramePacer::kStillWaitSeconds);
    EXPECT_NEAR(pacer.Begin(0.9, true), kSlot, 1e-12) << "the frame after a rest is one refresh";
    EXPECT_NEAR(pacer.AfterFrame(false, true, false, 0.905, false).sleepUntil, 0.9 + kSlot, 1e-9);
}

}  // namespace
