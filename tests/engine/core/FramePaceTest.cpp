// The window loop's pace: full rate in use, the ambient rate at rest, the still rate for an
// unchanged picture, and what holds each off.
#include "engine/platform/FramePace.h"

#include <gtest/gtest.h>

using Engine::FramePace;
using Hold = FramePace::Hold;

namespace {

constexpr double FRAME = 1.0 / 60.0;

// Each case gets a fresh pace, records one input, reports its unchanged frames, then asks for the
// wait at 10 s. The inputs at 6.1 and 6.0 bracket the rest time: 3.9 s without input is still in
// use, 4 s is at rest.
TEST(FramePace, WaitsFollowInputChangesAndHolds) {
    struct Case {
        const char* what;
        double inputAt;  // the last input; the frame ends at 10 s
        int unchanged;   // frames in a row that presented nothing
        Hold hold;
        double left;  // of the frame's time
        double wait;
        bool untilEvent;
    };
    // A slower rate adds its extra time to what is left of the normal frame, so an overrun is
    // taken out of the longer wait: -0.03 at rest gives rest - 0.03.
    const double rest = FramePace::AMBIENT_FRAME_SECONDS - FRAME;
    const double still = FramePace::STILL_FRAME_SECONDS - FRAME;
    const Case cases[] = {
        {"touched a moment ago", 9.5, 0, Hold::None, 0.01, 0.01, false},
        {"touched just under the rest time ago", 6.1, 0, Hold::None, 0.01, 0.01, false},
        {"left alone: the ambient rate", 6.0, 0, Hold::None, 0.01, 0.01 + rest, true},
        {"an overrun frame at rest still waits", 0.0, 0, Hold::None, -0.03, rest - 0.03, true},
        {"an overrun frame in use does not", 9.5, 0, Hold::None, -0.03, -0.03, false},
        {"unchanged in use: still", 9.5, FramePace::STILL_AFTER_FRAMES, Hold::None, 0.01, 0.01 + still, true},
        {"one frame short of still", 9.5, FramePace::STILL_AFTER_FRAMES - 1, Hold::None, 0.01, 0.01, false},
        {"still and resting: the longer wait", 0.0, 40, Hold::None, 0.01, 0.01 + rest, true},
        {"a tween on its way keeps it from resting", 0.0, 0, Hold::Motion, 0.01, 0.01, false},
        {"but an unchanged picture is still", 0.0, 40, Hold::Motion, 0.01, 0.01 + still, true},
        {"a battle holds the full rate", 0.0, 40, Hold::FullRate, 0.01, 0.01, false},
    };
    for (const Case& c : cases) {
        FramePace pace;
        pace.Input(c.inputAt);
        // The rows with 40 unchanged frames count as still only while STILL_AFTER_FRAMES is 40 or
        // less.
        for (int i = 0; i < c.unchanged; ++i) pace.Framed(false);
        const FramePace::Wait wait = pace.Next(10.0, c.left, FRAME, c.hold);
        EXPECT_NEAR(wait.seconds, c.wait, 1e-9) << c.what;
        // `untilEvent` is expected in exactly the rows whose wait is lengthened.
        EXPECT_EQ(wait.untilEvent, c.untilEvent) << c.what;
    }
}

TEST(FramePace, ALongerWaitEndsWhenSomethingTimedIsDue) {
    // Once a resting window stepped a quarter of a second at a time whatever was due, and every
    // one-second timer ended up to that much late.
    FramePace resting;
    const FramePace::Wait early = resting.Next(10.0, 0.01, FRAME, Hold::None, 0.05);
    EXPECT_NEAR(early.seconds, 0.05, 1e-9);
    EXPECT_TRUE(early.untilEvent);
    EXPECT_NEAR(resting.Next(10.0, 0.01, FRAME, Hold::None, 5.0).seconds,
                0.01 + FramePace::AMBIENT_FRAME_SECONDS - FRAME, 1e-9)
        << "a moment after the step changes nothing";
    FramePace still;
    for (int i = 0; i < FramePace::STILL_AFTER_FRAMES; ++i) still.Framed(false);
    EXPECT_NEAR(still.Next(0.0, 0.01, FRAME, Hold::Motion, 0.03).seconds, 0.03, 1e-9);
    FramePace inUse;
    inUse.Input(9.9);
    EXPECT_NEAR(inUse.Next(10.0, 0.01, FRAME, Hold::None, 0.002).seconds, 0.01, 1e-9)
        << "at the full rate the next frame comes soon enough";
}

TEST(FramePace, APresentedFrameOrAnInputBringsTheFullRateBack) {
    FramePace pace;
    for (int i = 0; i < 50; ++i) pace.Framed(false);
    ASSERT_TRUE(pace.Still(Hold::None));
    ASSERT_TRUE(pace.Resting(10.0, Hold::None));
    // A presented frame ends stillness but not rest; only the input below ends that.
    pace.Framed(true);
    EXPECT_FALSE(pace.Still(Hold::None));
    EXPECT_TRUE(pace.Resting(10.0, Hold::None));
    pace.Input(10.0);
    EXPECT_FALSE(pace.Resting(10.0, Hold::None));
    EXPECT_EQ(pace.Next(10.0, 0.01, FRAME, Hold::None).seconds, 0.01);
}

}  // namespace
