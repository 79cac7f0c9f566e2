#include "engine/audio/AudioPlayback.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace Engine {

AudioPlayback::AudioPlayback(Mixer& mixer) : mixer_(mixer), id_(mixer.CreateSource()) {}

AudioPlayback::~AudioPlayback() {
    mixer_.DestroySource(id_);
}

void AudioPlayback::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    mixer_.StopClipVoice(id_);
    clip_ = std::move(clip);
    startAt_ = 0;
}

void AudioPlayback::SetVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    mixer_.SetVolume(id_, volume_);
}

void AudioPlayback::SetMute(bool mute) {
    mute_ = mute;
    mixer_.SetMute(id_, mute);
}

void AudioPlayback::SetLoop(bool loop) {
    loop_ = loop;
    if (mixer_.State(id_) != VoiceState::Stopped) mixer_.SetLoop(id_, loop);
}

bool AudioPlayback::EnsureLoaded(const std::shared_ptr<AudioClip>& clip, const char* what) const {
    switch (clip->loadState()) {
        case AudioDataLoadState::Loaded:
            return true;
        case AudioDataLoadState::Failed:
            return false;
        default:
            Log::Warningf("Audio", "{} of clip '{}' before its data was loaded; waiting for it", what,
                          clip->name());
            return clip->WaitForLoad();
    }
}

void AudioPlayback::Play() {
    if (!clip_ || !EnsureLoaded(clip_, "Play")) return;
    int64_t start = mixer_.State(id_) == VoiceState::Stopped ? startAt_ : 0;
    startAt_ = 0;
    mixer_.Play(id_, clip_->data(), start, loop_);
}

void AudioPlayback::Pause() {
    mixer_.Pause(id_);
}

void AudioPlayback::UnPause() {
    mixer_.UnPause(id_);
}

void AudioPlayback::Stop() {
    startAt_ = 0;
    mixer_.Stop(id_);
}

void AudioPlayback::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip || !EnsureLoaded(clip, "PlayOneShot")) return;
    mixer_.PlayOneShot(id_, clip->data(), std::isfinite(volumeScale) ? volumeScale : 0.0f);
}

bool AudioPlayback::isPlaying() const {
    return mixer_.State(id_) == VoiceState::Playing || mixer_.AnyOneShotPlaying(id_);
}

bool AudioPlayback::isPaused() const {
    return mixer_.State(id_) == VoiceState::Paused;
}

int64_t AudioPlayback::timeSamples() const {
    if (mixer_.State(id_) == VoiceState::Stopped) return startAt_;
    return mixer_.Position(id_);
}

void AudioPlayback::SetTimeSamples(int64_t frames) {
    int64_t limit = clip_ ? clip_->samples() : 0;
    frames = std::clamp<int64_t>(frames, 0, limit);
    if (mixer_.State(id_) == VoiceState::Stopped) {
        startAt_ = frames;
    } else {
        mixer_.Seek(id_, frames);
    }
}

float AudioPlayback::time() const {
    return float(double(timeSamples()) / Mixer::kSampleRate);
}

void AudioPlayback::SetTime(float seconds) {
    if (!std::isfinite(seconds)) return;
    SetTimeSamples(int64_t(std::llround(double(seconds) * Mixer::kSampleRate)));
}

}  // namespace Engine
