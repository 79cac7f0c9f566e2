/*
 * Volume and pause go straight to the mixer that AudioSystem returns, so this class keeps no copy
 * of them. The spectrum calls check their arguments, pull recent output from the mixer's history
 * and pass it to the analyser.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SpectrumAnalyzer.h"
#include "engine/core/Log.h"

namespace Engine {

float AudioListener::volume() {
    return AudioSystem::mixer().MasterVolume();
}
void AudioListener::SetVolume(float volume) {
    AudioSystem::mixer().SetMasterVolume(volume);
}
bool AudioListener::pause() {
    return AudioSystem::mixer().MasterPaused();
}
void AudioListener::SetPause(bool paused) {
    AudioSystem::mixer().SetMasterPause(paused);
}

void AudioListener::GetSpectrumData(float* out, int bands, int channel) {
    // Without a buffer or any bands there is nothing to zero, so this returns without logging.
    if (!out || bands <= 0) return;
    if (!SpectrumAnalyzer::ValidBandCount(bands) || channel < 0 || channel >= Mixer::kChannels) {
        std::fill(out, out + bands, 0.0f);
        Log::Errorf("Audio", "GetSpectrumData: {} bands of channel {} (bands: a power of two up to 4096)",
                    bands, channel);
        return;
    }
    // Main thread only, so one analyser and one buffer serve every call.
    static SpectrumAnalyzer analyzer;
    static std::vector<float> samples;
    // The analyser takes two samples per band: 128 bands read 256 samples.
    samples.resize(size_t(bands) * 2);
    AudioSystem::mixer().ReadHistory(channel, samples.data(), bands * 2);
    analyzer.Analyze(samples.data(), bands, out);
}

// An empty vector asks for 0 bands and returns untouched.
void AudioListener::GetSpectrumData(std::vector<float>& out, int channel) {
    GetSpectrumData(out.data(), int(out.size()), channel);
}

}  // namespace Engine
