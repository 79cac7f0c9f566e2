#pragma once
// Decoded samples of a clip, shared read-only between the clip, the mixer's voices and the
// audio thread. Always interleaved stereo float at the mixer's rate, so voices never convert.
// A clip nobody will hear (AudioClip::SetLengthsOnly) keeps its length alone: no samples, and
// a voice playing it moves through that many frames of silence. A long track keeps no samples
// either: its voice reads them from its stream, a few seconds at a time.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioStream.h"

namespace Engine {

struct AudioClipData {
    std::vector<float> samples;           // frames * 2, interleaved L R
    int64_t silentFrames = 0;             // the length of a clip kept without its samples, or of its stream
    std::shared_ptr<AudioStream> stream;  // a long track decoded as it plays
    int64_t frames() const { return samples.empty() ? silentFrames : int64_t(samples.size() / 2); }
};

}  // namespace Engine
