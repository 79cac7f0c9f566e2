#pragma once
// What the player chose for a practice run: where it starts, how fast the song plays, whether
// misses can lose it, and whether the chosen section repeats until he leaves.
#include <algorithm>
#include <cmath>

namespace Kestrel::Zik {

struct PracticeOptions {
    static constexpr double MIN_RATE = 0.5;
    static constexpr double MAX_RATE = 1.5;
    static constexpr double RATE_STEP = 0.05;

    int section = 0;    // index into the chart's practice sections
    double rate = 1.0;  // song seconds per second
    bool missesCanLose = false;
    bool loopSection = false;

    // The nearest offered rate: a whole number of steps, inside the range.
    static double SnapRate(double rate) {
        if (!std::isfinite(rate)) return 1.0;
        // In hundredths, so 0.75 is the double nearest 0.75 however it was reached.
        const double steps = std::round(std::clamp(rate, MIN_RATE, MAX_RATE) / RATE_STEP);
        return steps * (RATE_STEP * 100.0) / 100.0;
    }
    static bool IsOfferedRate(double rate) { return std::isfinite(rate) && SnapRate(rate) == rate; }
};

}  // namespace Kestrel::Zik
