#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioPlayback.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

struct State {
    Mixer mixer;  // declared first: the device (and its audio thread) goes before it
    std::unique_ptr<AudioDevice> device;
    NullAudioDevice* null = nullptr;
    Application* app = nullptr;
    int beginId = 0, endId = 0, pauseId = 0;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

Mixer& AudioSystem::mixer() {
    return S().mixer;
}
AudioDevice* AudioSystem::device() {
    return S().device.get();
}
NullAudioDevice* AudioSystem::nullDevice() {
    return S().null;
}
bool AudioSystem::started() {
    return S().device != nullptr;
}

bool AudioSystem::Start(Application& app, const AudioSettings& settings) {
    Shutdown();
    State& s = S();
    // Whatever was asked before (a stop from a torn-down scene) reaches the new device first.
    s.mixer.Commit();
    bool asked = true;
    if (!settings.headless && settings.outputWav.empty()) {
        auto sdl = std::make_unique<SdlAudioDevice>(s.mixer);
        if (sdl->Open(settings.bufferFrames)) {
            s.device = std::move(sdl);
        } else {
            Log::Warning("Audio: no sound card, playing on the silent device");
            asked = false;
        }
    }
    if (!s.device) {
        auto null = std::make_unique<NullAudioDevice>(s.mixer);
        if (!settings.outputWav.empty()) {
            auto format =
                settings.outputFloat ? WavFileWriter::Format::Float32 : WavFileWriter::Format::Pcm16;
            if (!null->OpenWavOutput(settings.outputWav, format)) asked = false;
        }
        s.null = null.get();
        s.device = std::move(null);
    }
    // Only the silent device's output can go unheard; a WAV keeps what is mixed.
    AudioClip::SetLengthsOnly(settings.lengthsOnly && s.null && settings.outputWav.empty());
    s.app = &app;
    s.beginId = app.AddParticipant(FramePhase::PlatformEvents, [&app] {
        if (AudioDevice* d = S().device.get()) d->AdvanceNanoseconds(app.TimeData().deltaUnscaledNs);
    });
    s.endId = app.AddParticipant(FramePhase::Render, [] {
        AudioPlayback::StartDeferred();
        S().mixer.Commit();
    });
    // A paused application is silent, as a phone's is behind a full-screen advertisement.
    s.pauseId = app.OnPauseChanged.Subscribe([](bool paused) { AudioListener::SetPause(paused); });
    return asked;
}

void AudioSystem::UseDevice(std::unique_ptr<AudioDevice> device) {
    State& s = S();
    s.mixer.Commit();
    if (s.device) s.device->Close();
    s.null = nullptr;
    AudioClip::SetLengthsOnly(false);  // another device may play what it is given
    s.device = std::move(device);
}

void AudioSystem::Shutdown() {
    State& s = S();
    if (s.app && s.app == Application::Current()) {
        s.app->RemoveParticipant(s.beginId);
        s.app->RemoveParticipant(s.endId);
        s.app->OnPauseChanged.Unsubscribe(s.pauseId);
    }
    s.app = nullptr;
    if (s.device) {
        s.mixer.Commit();
        s.device->Close();
        s.device.reset();
    }
    s.null = nullptr;
    AudioClip::SetLengthsOnly(false);
}

}  // namespace Engine
