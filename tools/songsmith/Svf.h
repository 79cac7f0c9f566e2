#pragma once
// State-variable filter (topology-preserving form): stable under fast cutoff changes, which the
// filter sweeps and the formant voice need.
#include <algorithm>
#include <cmath>

#include "tools/songsmith/StereoBuffer.h"

namespace Kestrel::Songsmith {

class Svf {
public:
    void Set(double cutoffHz, double q) {
        cutoffHz = std::clamp(cutoffHz, 10.0, SAMPLE_RATE * 0.45);
        g_ = std::tan(3.14159265358979 * cutoffHz / SAMPLE_RATE);
        k_ = 1.0 / std::max(q, 0.05);
        a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
        a2_ = g_ * a1_;
        a3_ = g_ * a2_;
    }
    // Runs one sample; low, band and high outputs are then readable.
    void Tick(double x) {
        const double v3 = x - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        low = v2;
        band = v1;
        high = x - k_ * v1 - v2;
    }
    double Low(double x) {
        Tick(x);
        return low;
    }
    double Band(double x) {
        Tick(x);
        return band;
    }
    double High(double x) {
        Tick(x);
        return high;
    }
    void Reset() { ic1_ = ic2_ = 0; }

    double low = 0, band = 0, high = 0;

private:
    double g_ = 0, k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

}  // namespace Kestrel::Songsmith
