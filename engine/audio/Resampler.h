#pragma once
// Changes interleaved stereo from one rate to the mixer's (44.1 kHz): windowed-sinc, polyphase
// with linear interpolation between phases, clean enough for music and fast enough for a song on
// a worker thread. Output frame j stands at input frame j * rate / 44100; it can be computed for
// any range of output frames from the input frames around it, so a long track is resampled piece
// by piece with the same result as all at once.
#include <cstdint>
#include <vector>

namespace Engine {

class Resampler {
public:
    static constexpr int kHalfTaps = 16;  // input frames each side of the output instant
    static constexpr int kPhases = 512;

    explicit Resampler(int rate);
    int rate() const { return rate_; }

    // The input frames that output frames [first, end) read: [*from, *to).
    void InputRange(int64_t first, int64_t end, int64_t* from, int64_t* to) const;
    // Output frames [first, end) into `out` (stereo), from `input`, which holds input frames
    // [inputStart, inputStart + inputFrames). Input frames outside [0, totalFrames) count as silence;
    // every other frame the range reads must be in `input`.
    void Run(const float* input, int64_t inputStart, int64_t inputFrames, int64_t totalFrames, int64_t first,
             int64_t end, float* out) const;

private:
    int rate_;
    std::vector<float> table_;
};

}  // namespace Engine
