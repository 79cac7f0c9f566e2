// The window loop's schedule: frames due a frame time apart whatever each one took, a late frame
// made up by the next wait, and no burst of frames after a stall or a long wait.
#include "engine/platform/FrameSchedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double FRAME = 1.0 / 60.0;

// Runs frames that take `work` seconds each and wait out what the schedule leaves; returns the
// start of each frame.
std::vector<double> Starts(const std::vector<double>& work, double firstStart = 5.0) {
    Engine::FrameSchedule schedule;
    std::vector<double> starts;
    double now = firstStart;
    for (double w : work) {
        schedule.Started(now, FRAME);
        starts.push_back(now);
        now += w;
        const double left = schedule.Left(now, FRAME);
        if (left > 0) now += left;
    }
    return starts;
}

TEST(FrameSchedule, HoldsTheRateAndMakesUpForALateFrame) {
    struct Case {
        const char* what;
        std::vector<double> work;
        std::vector<double> startsInFrames;  // from the first start
    };
    const Case cases[] = {
        {"quick frames come a frame time apart", {0.002, 0.010, 0.016}, {0, 1, 2}},
        {"a frame 8 ms late: the next comes sooner, the one after is on time",
         {0.025, 0.002, 0.002},
         {0, 0.025 / FRAME, 2}},
        {"late frames in a row: the count holds until one starts a frame behind",
         {0.030, 0.030, 0.002, 0.002},
         {0, 0.030 / FRAME, 0.060 / FRAME, 0.060 / FRAME + 1}},
        {"a stall past a frame starts the count again from the late frame",
         {0.050, 0.002, 0.002},
         {0, 0.050 / FRAME, 0.050 / FRAME + 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<double> starts = Starts(c.work);
        ASSERT_EQ(starts.size(), c.startsInFrames.size());
        for (size_t i = 0; i < starts.size(); ++i)
            EXPECT_NEAR((starts[i] - starts[0]) / FRAME, c.startsInFrames[i], 1e-6) << "frame " << i;
    }
}

TEST(FrameSchedule, AWaitLongerThanAFrameCountsFromTheFrameAfterIt) {
    // A resting screen waits a longer frame time on purpose: the next frame is due a frame time
    // after it started, as the loop counted before, with nothing owed from the rest.
    Engine::FrameSchedule schedule;
    schedule.Started(1.0, FRAME);
    EXPECT_NEAR(schedule.Left(1.004, FRAME), FRAME - 0.004, 1e-9);
    schedule.Started(1.125, FRAME);  // came back 1/8 s later
    EXPECT_NEAR(schedule.Left(1.127, FRAME), FRAME - 0.002, 1e-9);
}

}  // namespace
