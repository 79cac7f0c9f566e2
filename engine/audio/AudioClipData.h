#pragma once
// Decoded samples of a clip, shared read-only between the clip, the mixer's voices and the
// audio thread. Always interleaved stereo float at the mixer's rate, so voices never convert.
#include <cstdint>
#include <vector>

namespace Engine {

struct AudioClipData {
    std::vector<float> samples;  // frames * 2, interleaved L R
    int64_t frames() const { return int64_t(samples.size() / 2); }
};

}  // namespace Engine
