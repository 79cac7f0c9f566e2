#pragma once
// A stretch of stereo audio at the tool's sample rate, mixed into by the instruments.
#include <cmath>
#include <cstdint>
#include <vector>

namespace Kestrel::Songsmith {

inline constexpr int SAMPLE_RATE = 44100;

struct StereoBuffer {
    std::vector<float> left, right;

    explicit StereoBuffer(int64_t frames = 0) : left(size_t(frames), 0.0f), right(size_t(frames), 0.0f) {}
    int64_t Frames() const { return int64_t(left.size()); }

    // Adds a mono sample with constant-power pan (-1 left .. 1 right).
    void Add(int64_t i, float value, float pan) {
        if (i < 0 || i >= Frames()) return;
        const float a = (pan + 1.0f) * 0.25f * 3.14159265f;
        left[size_t(i)] += value * std::cos(a);
        right[size_t(i)] += value * std::sin(a);
    }
    void AddStereo(int64_t i, float l, float r) {
        if (i < 0 || i >= Frames()) return;
        left[size_t(i)] += l;
        right[size_t(i)] += r;
    }
    void Mix(const StereoBuffer& other, float gain) {
        const int64_t n = std::min(Frames(), other.Frames());
        for (int64_t i = 0; i < n; ++i) {
            left[size_t(i)] += other.left[size_t(i)] * gain;
            right[size_t(i)] += other.right[size_t(i)] * gain;
        }
    }
};

}  // namespace Kestrel::Songsmith
