/*
 * Reads the current application's integer clocks and converts them to seconds on the way out. With
 * no application the getters see a default TimeState (clocks at 0, scale 1, frame rate -1) and the
 * setters do nothing. Nothing here advances the clocks.
 */
#include "engine/core/Time.h"

#include <cmath>

#include "engine/core/Application.h"

namespace Engine {
namespace {
const TimeState& State() {
    static TimeState empty;
    Application* app = Application::Current();
    return app ? app->TimeData() : empty;
}
constexpr double kNs = 1e-9;
}  // namespace

float Time::deltaTime() {
    return float(State().deltaScaledNs * kNs);
}
float Time::unscaledDeltaTime() {
    return float(State().deltaUnscaledNs * kNs);
}
float Time::time() {
    // A float gets coarser as the run goes on: after an hour its steps are about 0.00024 s.
    // timeAsDouble avoids that.
    return float(State().scaledNs * kNs);
}
float Time::unscaledTime() {
    return float(State().unscaledNs * kNs);
}
double Time::timeAsDouble() {
    return State().scaledNs * kNs;
}
double Time::unscaledTimeAsDouble() {
    return State().unscaledNs * kNs;
}
float Time::timeScale() {
    return float(State().timeScale);
}
void Time::SetTimeScale(float scale) {
    if (Application* app = Application::Current()) app->TimeData().timeScale = scale < 0 ? 0 : scale;
}
int64_t Time::frameCount() {
    return State().frameCount;
}
int64_t Time::scaledNanoseconds() {
    return State().scaledNs;
}
int64_t Time::unscaledNanoseconds() {
    return State().unscaledNs;
}
int64_t Time::frameStampNanoseconds() {
    return State().frameStampNs;
}
int64_t Time::deltaScaledNanoseconds() {
    return State().deltaScaledNs;
}
int Time::targetFrameRate() {
    return State().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    if (Application* app = Application::Current()) app->TimeData().targetFrameRate = fps;
}

int64_t Time::ToNanoseconds(double seconds) {
    // Written as a negation because NaN fails every comparison; `seconds <= 0` would let it
    // through to llround.
    if (!(seconds > 0)) return 0;
    // Deadlines add this to the clock: past the cap (infinity too) it stays the cap, which is
    // never reached and never overflows the sum.
    if (!(seconds < double(MaxNanoseconds) / 1e9)) return MaxNanoseconds;
    // 0.1f is really 0.10000000149 s; it rounds to 100000 microseconds and so gives exactly
    // 100000000 ns.
    return std::llround(seconds * 1e6) * 1000;
}

}  // namespace Engine
