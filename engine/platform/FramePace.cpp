/*
 * Stretches the frame period at rest or while still, and waits out the difference.
 */
#include "engine/platform/FramePace.h"

#include <algorithm>

namespace Engine {

FramePace::Wait FramePace::Next(double now, double left, double frameSeconds, Hold hold,
                                double dueSeconds) const {
    double period = frameSeconds;
    if (Resting(now, hold)) period = std::max(period, AMBIENT_FRAME_SECONDS);
    if (Still(hold)) period = std::max(period, STILL_FRAME_SECONDS);
    if (period == frameSeconds) return {left, false};
    // At rest with 1/60 s frames, 0.010 s left becomes about 0.243 s.
    return {std::min(left + period - frameSeconds, dueSeconds), true};
}

}  // namespace Engine
