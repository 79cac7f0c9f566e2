#pragma once
// What the player hears, as a whole: master volume, a pause of everything (the game pauses all
// sound while a full-screen advertisement shows) and the spectrum of the last mixed output.
#include <vector>

namespace Engine {

class AudioListener {
public:
    static float volume();
    static void SetVolume(float volume);  // 0..1
    static bool pause();
    // Every voice holds its place and the output is silent until unpaused.
    static void SetPause(bool paused);

    // Magnitudes of `bands` bands (a power of two, at most 4096) from 0 Hz to half the mixing
    // rate, over the last 2 * bands mixed samples of `channel`, Blackman-Harris windowed. A bad
    // band count or channel fills zeros and logs.
    static void GetSpectrumData(float* out, int bands = 128, int channel = 0);
    static void GetSpectrumData(std::vector<float>& out, int channel = 0);  // out.size() bands
};

}  // namespace Engine
