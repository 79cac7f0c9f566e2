#pragma once
// How a run makes its sound: the app fills this from its command line.
#include <string>

namespace Engine {

struct AudioSettings {
    // No sound card: the null device mixes at the frame clock's pace.
    bool headless = false;
    // `--audio-out FILE.wav`: keep everything mixed in this file. Implies the null device, so what
    // is written follows the frame clock exactly, in a window too.
    std::string outputWav;
    bool outputFloat = false;  // 32-bit float samples instead of 16-bit
    // Nothing but the timing of what is mixed matters (headless, no WAV, nothing drawn): the clips
    // of files load their lengths alone and play as silence (AudioClip::SetLengthsOnly).
    bool lengthsOnly = false;
    // Device buffer in frames: the sound card's latency (512 is 11.6 ms). Machines that crackle
    // take a larger one.
    static constexpr int DEFAULT_BUFFER_FRAMES = 512;
    static constexpr int MIN_BUFFER_FRAMES = 256;
    static constexpr int MAX_BUFFER_FRAMES = 2048;
    int bufferFrames = DEFAULT_BUFFER_FRAMES;
};

}  // namespace Engine
