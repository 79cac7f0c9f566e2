/*
 * Resamples stereo by summing input frames weighted with a windowed sinc. The constructor
 * tabulates the filter for 513 fractional offsets; Run() blends the two rows nearest each output
 * instant. InputRange() uses the same index arithmetic, so it tells beforehand which input Run()
 * will read.
 */
#include "engine/audio/Resampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/Mixer.h"

namespace Engine {

namespace {
constexpr int kOut = Mixer::kSampleRate;
constexpr int kTaps = 2 * Resampler::kHalfTaps;
}  // namespace

Resampler::Resampler(int rate) : rate_(rate), table_(size_t(kPhases + 1) * kTaps) {
    // Kept under the lower of the two Nyquist limits against aliasing: 48000 Hz gives 0.91875 *
    // 0.95, about 0.873.
    const double cutoff = std::min(1.0, double(kOut) / rate) * 0.95;
    for (int p = 0; p <= kPhases; ++p) {
        double sum = 0;
        for (int k = 0; k < kTaps; ++k) {
            double x = double(p) / kPhases + kHalfTaps - 1 - k;  // distance from the output instant
            double s =
                x == 0 ? 1.0 : std::sin(std::numbers::pi * cutoff * x) / (std::numbers::pi * cutoff * x);
            double w = (x + kHalfTaps) / (2.0 * kHalfTaps);
            double win =
                0.42 - 0.5 * std::cos(2 * std::numbers::pi * w) + 0.08 * std::cos(4 * std::numbers::pi * w);
            double h = std::abs(x) >= kHalfTaps ? 0.0 : cutoff * s * win;
            table_[size_t(p) * kTaps + k] = float(h);
            sum += h;
        }
        // Makes each row sum to 1, so a constant signal keeps its level at every phase.
        for (int k = 0; k < kTaps && sum != 0; ++k)
            table_[size_t(p) * kTaps + k] = float(table_[size_t(p) * kTaps + k] / sum);
    }
}

// The range may reach outside the track; an empty one gives *to == *from.
void Resampler::InputRange(int64_t first, int64_t end, int64_t* from, int64_t* to) const {
    *from = first * rate_ / kOut - kHalfTaps + 1;
    *to = end > first ? (end - 1) * rate_ / kOut + kHalfTaps + 1 : *from;
}

void Resampler::Run(const float* input, int64_t inputStart, int64_t inputFrames, int64_t totalFrames,
                    int64_t first, int64_t end, float* out) const {
    const int64_t inputEnd = std::min(totalFrames, inputStart + inputFrames);
    for (int64_t j = first; j < end; ++j) {
        // Computed from j alone, so pieces join without drift. At 48000 Hz, j = 1 gives idx 1,
        // remainder 3900, frac 45.28: row 45, t 0.28.
        int64_t pos = j * rate_;
        int64_t idx = pos / kOut;
        double frac = double(pos % kOut) / kOut * kPhases;
        int p = int(frac);
        float t = float(frac - p);
        const float* a = &table_[size_t(p) * kTaps];
        // p is at most 511, so this needs the table's extra last row.
        const float* b = &table_[size_t(p + 1) * kTaps];
        float l = 0, r = 0;
        int64_t firstTap = idx - kHalfTaps + 1;
        for (int k = 0; k < kTaps; ++k) {
            int64_t n = firstTap + k;
            if (n < 0 || n >= inputEnd || n < inputStart) continue;
            float h = a[k] + (b[k] - a[k]) * t;
            const float* f = input + (n - inputStart) * 2;
            l += f[0] * h;
            r += f[1] * h;
        }
        out[(j - first) * 2] = l;
        out[(j - first) * 2 + 1] = r;
    }
}

}  // namespace Engine
