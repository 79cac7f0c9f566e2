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
    int bufferFrames = 1024;   // device buffer (the sound card's latency)
};

}  // namespace Engine
