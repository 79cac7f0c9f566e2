/*
 * Turns a block of real samples into band magnitudes, working in place in buffer_ and rebuilding
 * its tables only when the block size changes. Calls share that scratch, so one analyzer must not
 * run on two threads at once.
 */
#include "engine/audio/SpectrumAnalyzer.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace Engine {

void SpectrumAnalyzer::Prepare(int size) {
    if (size == size_) return;
    size_ = size;
    window_.resize(size_t(size));
    windowSum_ = 0;
    const double d = size > 1 ? size - 1 : 1;
    for (int n = 0; n < size; ++n) {
        double x = 2 * std::numbers::pi * n / d;
        window_[n] =
            float(0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x));
        windowSum_ += window_[n];
    }
    buffer_.resize(size_t(size));
    twiddles_.resize(size_t(size / 2));
    for (int k = 0; k < size / 2; ++k)
        twiddles_[k] = std::polar(1.0f, float(-2 * std::numbers::pi * k / size));
}

void SpectrumAnalyzer::Analyze(const float* samples, int bands, float* out) {
    const int n = bands * 2;
    Prepare(n);
    for (int i = 0; i < n; ++i) buffer_[i] = {samples[i] * window_[i], 0.0f};
    // Bit-reversal permutation, then iterative butterflies.
    for (int i = 1, j = 0; i < n; ++i) {
        int bit = n >> 1;
        // Counts j up in mirrored binary: for n = 8 it goes 4, 2, 6, 1, 5, 3, 7 as i goes 1 to 7.
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        // Without i < j each pair would be swapped twice, back to where it began.
        if (i < j) std::swap(buffer_[i], buffer_[j]);
    }
    for (int len = 2; len <= n; len <<= 1) {
        // The table is for size n; n = 8, len = 4 uses entries 0 and 2.
        int stride = n / len;
        for (int start = 0; start < n; start += len) {
            for (int k = 0; k < len / 2; ++k) {
                std::complex<float> t = twiddles_[k * stride] * buffer_[start + k + len / 2];
                std::complex<float> u = buffer_[start + k];
                buffer_[start + k] = u + t;
                buffer_[start + k + len / 2] = u - t;
            }
        }
    }
    // Dividing by the window's sum undoes its attenuation; the 2 restores the half of a real sine
    // held in the unread upper bins.
    const float scale = windowSum_ > 0 ? 2.0f / windowSum_ : 0.0f;
    for (int i = 0; i < bands; ++i) out[i] = std::abs(buffer_[i]) * scale;
}

}  // namespace Engine
