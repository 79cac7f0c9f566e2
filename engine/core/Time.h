#pragma once
// The frame clocks as game code reads them. Inside, time is kept in integer nanoseconds so a
// 1 s wait at a 1/60 s step takes exactly 60 frames; the float views are for game arithmetic.
#include <cstdint>

namespace Engine {

struct TimeState {
    int64_t scaledNs = 0;
    int64_t unscaledNs = 0;
    int64_t deltaScaledNs = 0;
    int64_t deltaUnscaledNs = 0;
    double timeScale = 1.0;
    int64_t frameCount = 0;
    // When this frame began on the monotonic timeline input events are stamped on (the steady
    // clock in a window; the sum of the steps for a simulated clock).
    int64_t frameStampNs = 0;
    int64_t scaledRemainderNs = 0;  // keeps fractional scaled time exact across frames
    int targetFrameRate = -1;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int64_t frameCount();
    static int64_t scaledNanoseconds();
    static int64_t unscaledNanoseconds();
    static int64_t frameStampNanoseconds();
    static int64_t deltaScaledNanoseconds();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Seconds as the clocks count them: rounded to whole microseconds so that float durations
    // such as 0.1f land exactly on frame boundaries. Nothing below 0 (NaN too) is 0, and nothing
    // is longer than MaxNanoseconds (about 73 years; infinity too).
    static int64_t ToNanoseconds(double seconds);
    static constexpr int64_t MaxNanoseconds = int64_t(1) << 61;
};

}  // namespace Engine
