#include "game/lobby/OffsetCalibration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Kestrel::UI {
namespace {

constexpr double FIRST = 2.0, BEAT = 0.6;

int MedianOf(const std::vector<double>& distancesMs) {
    OffsetCalibration c(FIRST, BEAT);
    for (size_t i = 0; i < distancesMs.size(); ++i)
        EXPECT_TRUE(c.Tap(c.BeatTime(int(i)) + distancesMs[i] / 1000.0)) << i;
    return c.MedianMs().value_or(9999);
}

TEST(OffsetCalibrationTest, MedianOfTheTapsDistancesToTheirBeats) {
    struct Case {
        const char* what;
        std::vector<double> ms;
        int median;
    };
    const Case cases[] = {
        {"steady 40 ms late", std::vector<double>(16, 40.0), 40},
        {"early is negative", std::vector<double>(16, -25.0), -25},
        {"odd count takes the middle", {10, 50, 30}, 30},
        {"even count takes the mean of the middle two", {10, 20, 30, 41}, 25},
        {"one wild tap does not move it", {40, 41, 39, 40, 200, 40, 38, 42}, 40},
        {"sub-millisecond rounds", {12.4, 12.6, 12.5}, 13},
    };
    for (const Case& c : cases) EXPECT_EQ(MedianOf(c.ms), c.median) << c.what;
}

TEST(OffsetCalibrationTest, CountsEachBeatOnceAndOnlyNearTaps) {
    OffsetCalibration c(FIRST, BEAT);
    EXPECT_FALSE(c.MedianMs().has_value());
    EXPECT_TRUE(c.Tap(c.BeatTime(0) + 0.03));
    EXPECT_FALSE(c.Tap(c.BeatTime(0) + 0.05));  // the same beat again
    EXPECT_FALSE(c.Tap(c.BeatTime(1) + 0.30));  // half a beat off: belongs to no beat
    EXPECT_TRUE(c.Tap(c.BeatTime(2) - 0.10));   // early for the third beat
    EXPECT_FALSE(c.Tap(FIRST - 0.2));           // early for the first beat, which has its tap
    EXPECT_FALSE(c.Tap(FIRST - 0.5));           // long before the beat starts
    EXPECT_EQ(c.TapCount(), 2);
    for (int beat = 3; c.TapCount() < OffsetCalibration::TAPS; ++beat) c.Tap(c.BeatTime(beat));
    EXPECT_TRUE(c.IsComplete());
    EXPECT_FALSE(c.Tap(c.BeatTime(40)));  // complete: nothing more counts
    c.Reset();
    EXPECT_EQ(c.TapCount(), 0);
    EXPECT_TRUE(c.Tap(c.BeatTime(0)));
}

TEST(OffsetCalibrationTest, BeatAtCountsBeatsFromTheFirst) {
    OffsetCalibration c(FIRST, BEAT);
    EXPECT_EQ(c.BeatAt(0), -1);
    EXPECT_EQ(c.BeatAt(FIRST), 0);
    EXPECT_EQ(c.BeatAt(FIRST + 3 * BEAT), 3);  // exactly on a beat, despite rounding
    EXPECT_EQ(c.BeatAt(FIRST + 3 * BEAT - 0.001), 2);
}

}  // namespace
}  // namespace Kestrel::UI
