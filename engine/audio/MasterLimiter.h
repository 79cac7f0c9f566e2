#pragma once
// Keeps the mixed output under a ceiling so overlapping sounds never clip. It has no look-ahead
// (nothing is delayed, so what a voice plays still lands on the sample the mixer put it on): the
// gain drops at once to what the loudest sample of a frame needs, holds a moment so a low note's
// next wave peak finds it already down, then recovers smoothly. Below the ceiling, once recovered,
// samples pass through untouched. Audio thread only; no allocation.
namespace Engine {

class MasterLimiter {
public:
    // -1.5 dBFS: under the -1 dBFS the mix must stay below, with room for the file's rounding.
    static constexpr float kCeiling = 0.8414f;

    explicit MasterLimiter(int sampleRate);

    // Limits `frames` interleaved stereo frames in place.
    void Process(float* samples, int frames);

    float Gain() const { return gain_; }
    // Recovered and not holding: silence passes through it unchanged.
    bool AtRest() const { return gain_ == 1.0f && holding_ == 0; }

private:
    int holdFrames_;
    float releasePerFrame_;  // share of the way back to 1 recovered per frame
    float gain_ = 1.0f;
    int holding_ = 0;
};

}  // namespace Engine
