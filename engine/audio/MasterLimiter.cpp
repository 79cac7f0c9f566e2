#include "engine/audio/MasterLimiter.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr float kHoldSeconds = 0.03f;
constexpr float kReleaseSeconds = 0.15f;
// Close enough to 1 to stop recovering: from here on the samples pass through bit for bit.
constexpr float kUnity = 0.999f;
}  // namespace

MasterLimiter::MasterLimiter(int sampleRate)
    : holdFrames_(int(kHoldSeconds * float(sampleRate))),
      releasePerFrame_(1.0f - std::exp(-1.0f / (kReleaseSeconds * float(sampleRate)))) {}

void MasterLimiter::Process(float* samples, int frames) {
    for (int i = 0; i < frames; ++i) {
        float& left = samples[2 * i];
        float& right = samples[2 * i + 1];
        const float peak = std::max(std::fabs(left), std::fabs(right));
        const float needed = peak > kCeiling ? kCeiling / peak : 1.0f;
        if (needed < gain_) {
            gain_ = needed;
            holding_ = holdFrames_;
        } else if (holding_ > 0) {
            --holding_;
        } else if (gain_ < 1.0f) {
            gain_ += (1.0f - gain_) * releasePerFrame_;
            if (gain_ > kUnity) gain_ = 1.0f;
        }
        if (gain_ < 1.0f) {
            left *= gain_;
            right *= gain_;
        }
        // A NaN or infinity from a broken clip would otherwise reach the sound card.
        if (!(std::fabs(left) <= kCeiling)) left = std::isnan(left) ? 0.0f : std::copysign(kCeiling, left);
        if (!(std::fabs(right) <= kCeiling))
            right = std::isnan(right) ? 0.0f : std::copysign(kCeiling, right);
    }
}

}  // namespace Engine
