#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace Engine {

SdlAudioDevice::SdlAudioDevice(Mixer& mixer) : mixer_(mixer) {
    // The sound card's callback never waits: a long track's frames not decoded yet are silence.
    mixer_.SetWaitForStreams(false);
}

SdlAudioDevice::~SdlAudioDevice() {
    Close();
}

bool SdlAudioDevice::Open(int bufferFrames, const std::string& deviceName) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Errorf("Audio", "cannot start SDL audio: {}", SDL_GetError());
        return false;
    }
    ownsSubsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = Mixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kChannels;
    want.samples = Uint16(std::clamp(bufferFrames, 64, 8192));
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts, so the mixer's rate and layout hold on every card.
    device_ = SDL_OpenAudioDevice(deviceName.empty() ? nullptr : deviceName.c_str(), 0, &want, &have, 0);
    if (device_ == 0) {
        Log::Errorf("Audio", "cannot open the audio device: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
        return false;
    }
    bufferFrames_ = have.samples;
    Log::Infof("Audio", "audio device open ({}, {} frames a buffer)", SDL_GetCurrentAudioDriver(),
               bufferFrames_);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::Close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (ownsSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
    }
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    // Stamped on entry: the moment the card asked is the one its position belongs to.
    const int64_t stamp = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
    auto* device = static_cast<SdlAudioDevice*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    int frames = bytes / int(sizeof(float) * Mixer::kChannels);
    device->mixer_.Render(out, frames, stamp);
    // Hard clip: several loud voices together must not wrap in the card's integer format.
    for (int i = 0; i < frames * Mixer::kChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace Engine
