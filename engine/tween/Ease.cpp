/*
 * Turns linear progress t into eased progress, one formula per Ease value. EvaluateEase is the
 * entry point: it settles both ends and the defaults for its optional parameters, then computes
 * the curve inline or hands t to one of the local helpers. The helpers hold no state, so a result
 * depends on the arguments alone. EaseName is separate and turns an Ease into text through a table
 * that follows the enum's order.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace Engine {
namespace {
constexpr float kPi = 3.14159265358979323846f;

// Four parabolas with the same steepness, each shifted to its own low point. They meet at height
// 1: at t = 1 / 2.75 the first gives 7.5625 * 0.1322 = 1 and the second gives 0.25 + 0.75 = 1, so
// changing one constant alone opens a jump.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// Penner's elastic with amplitude a and period p.
float InElastic(float t, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    float s;
    // The phase s makes the sine term equal 1 / a at t = 1, so the curve lands on 1. asin(1 / a)
    // has no real value for a below 1, hence the amplitude is raised to 1, where the phase is a
    // quarter period.
    if (a < 1) {
        a = 1;
        s = p / 4;
    } else {
        s = p / (2 * kPi) * std::asin(1 / a);
    }
    t -= 1;
    return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
}

// Here the same phase makes the sine term cancel the + 1 at t = 0, so the curve leaves from 0 and
// then swings around 1 with shrinking waves.
float OutElastic(float t, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    float s;
    if (a < 1) {
        a = 1;
        s = p / 4;
    } else {
        s = p / (2 * kPi) * std::asin(1 / a);
    }
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
}

float InOutElastic(float t, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    float s;
    if (a < 1) {
        a = 1;
        s = p / 4;
    } else {
        s = p / (2 * kPi) * std::asin(1 / a);
    }
    // Maps t to -1..1 so that each half gets its own envelope. At the middle t is 0 and both
    // formulas give 0.5, which keeps the join continuous.
    t = t * 2 - 1;
    if (t < 0) return -0.5f * (a * std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) * 0.5f + 1;
}

// A zigzag of n straight segments, even ones rising and odd ones falling. The last segment has the
// even number n - 1, so it rises to 1. A count of 4 becomes 5, and zero or less gives 3. With n =
// 3 and t = 0.4, s is 1.2, k is 1 and the result is 1 - 0.2 = 0.8.
float Flash(float t, float count) {
    int n = count > 0 ? int(std::lround(count)) : 3;
    if (n < 1) n = 1;
    if (n % 2 == 0) ++n;
    if (t >= 1) return 1;
    float s = t * float(n);
    int k = int(s);
    float f = s - float(k);
    return k % 2 == 0 ? f : 1 - f;
}

float Pow(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}
float InPow(float t, int n) {
    return Pow(t, n);
}
float OutPow(float t, int n) {
    return 1 - Pow(1 - t, n);
}
// The factor 2^(n-1) makes the first half reach 0.5 at the middle, where the mirrored half takes
// over. For n = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 0.875.
float InOutPow(float t, int n) {
    return t < 0.5f ? Pow(2, n - 1) * Pow(t, n) : 1 - Pow(-2 * t + 2, n) / 2;
}
}  // namespace

float EvaluateEase(Ease ease, float t, float param, float period) {
    // Several formulas miss the ends slightly, such as InExpo, which would give 2^-10 at 0. These
    // returns make the ends exact and also clamp t outside 0..1.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float back = param > 0 ? param : kBackOvershoot;
    const float amp = param > 0 ? param : 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InElastic:
            return InElastic(t, amp, period > 0 ? period : 0.3f);
        case Ease::OutElastic:
            return OutElastic(t, amp, period > 0 ? period : 0.3f);
        case Ease::InOutElastic:
            return InOutElastic(t, amp, period > 0 ? period : 0.45f);
        // The subtracted square wins early on, so the value dips below 0 first: with the default
        // overshoot, t = 0.5 gives about 0.338 - 0.425 = -0.088.
        case Ease::InBack:
            return (back + 1) * t * t * t - back * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (back + 1) * u * u * u + back * u * u;
        }
        case Ease::InOutBack: {
            float c = back * 1.525f;
            if (t < 0.5f) return (4 * t * t) * ((c + 1) * 2 * t - c) / 2;
            float u = 2 * t - 2;
            return (u * u * ((c + 1) * u + c) + 2) / 2;
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case Ease::Flash:
            return Flash(t, param);
        // The flash variants bend the time before the zigzag, not its result. With three segments,
        // InFlash at t = 0.5 asks for Flash(0.25), which is 0.75.
        case Ease::InFlash:
            return Flash(InPow(t, 2), param);
        case Ease::OutFlash:
            return Flash(OutPow(t, 2), param);
        case Ease::InOutFlash:
            return Flash(InOutPow(t, 2), param);
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}

const char* EaseName(Ease ease) {
    // Indexed by the enum's numeric value, so a new Ease needs its name at the same position here.
    // Values past the end give "?".
    static constexpr const char* names[] = {
        "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",    "InOutBack",
        "InBounce",  "OutBounce",  "InOutBounce", "Flash",        "InFlash",   "OutFlash",   "InOutFlash"};
    auto i = static_cast<unsigned>(ease);
    return i < sizeof(names) / sizeof(names[0]) ? names[i] : "?";
}

}  // namespace Engine
