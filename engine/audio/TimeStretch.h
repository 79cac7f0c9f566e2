#pragma once
// Plays a recording faster or slower without changing its pitch: a whole clip's frames are
// stretched in one go (offline, so the stretcher sees the whole signal and keeps its timing
// linear: a moment t of the source lands at t / rate of the result). Seconds of work for a song,
// so it runs on the audio workers (AudioClip::StretchedFromFile), never in a frame.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class TimeStretch {
public:
    // Whether this build can stretch (the browser build has no stretcher).
    static bool Available();

    struct Result {
        bool ok = false;
        std::string error;           // why not, when !ok
        std::vector<float> samples;  // interleaved, same channel count and sample rate as the input
    };
    // `rate` > 1 plays faster (a shorter result), < 1 slower. `samples` holds `channels` interleaved
    // channels at `sampleRate`. `cancelled`, when given, is asked between blocks; true stops the
    // work (the result is then not ok). A rate of 1 returns the input as it is.
    // Frames of the result of stretching `frames` by `rate`: the source's length over the rate.
    static int64_t StretchedFrames(int64_t frames, double rate);
    static Result Stretch(const std::vector<float>& samples, int channels, int sampleRate, double rate,
                          const std::function<bool()>& cancelled = {});
};

}  // namespace Engine
