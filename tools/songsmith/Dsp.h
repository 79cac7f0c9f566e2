#pragma once
// Small sound helpers shared by the instruments, the singer and the effects.
#include <cmath>

namespace Kestrel::Songsmith::Dsp {

inline constexpr double PI = 3.14159265358979323846;

inline double MidiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}
inline double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}
inline double GainToDb(double g) {
    return g > 1e-12 ? 20.0 * std::log10(g) : -240.0;
}

// polyBLEP residual that removes most aliasing from the jumps of a naive saw or square.
inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Band-limited saw from a phase in [0, 1) and a phase step.
inline double Saw(double phase, double dt) {
    return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
}

inline double Square(double phase, double dt) {
    double v = phase < 0.5 ? 1.0 : -1.0;
    v += PolyBlep(phase, dt);
    double p2 = phase + 0.5;
    if (p2 >= 1.0) p2 -= 1.0;
    v -= PolyBlep(p2, dt);
    return v;
}

inline double Triangle(double phase) {
    return 1.0 - 4.0 * std::fabs(phase - 0.5);
}

// Soft saturation for drive and glue; unity slope near 0.
inline double SoftClip(double x) {
    return std::tanh(x);
}

// Attack-decay-sustain-release gain at time t (s) for a note held `hold` seconds.
inline double Adsr(double t, double hold, double a, double d, double s, double r) {
    if (t < 0) return 0;
    double level;
    if (t < a) {
        level = t / a;
    } else if (t < a + d) {
        level = 1.0 - (1.0 - s) * (t - a) / d;
    } else {
        level = s;
    }
    if (t > hold) {
        const double atRelease = Adsr(hold, hold + 1e9, a, d, s, r);
        const double k = (t - hold) / r;
        return k >= 1.0 ? 0.0 : atRelease * (1.0 - k) * (1.0 - k);
    }
    return level;
}

}  // namespace Kestrel::Songsmith::Dsp
