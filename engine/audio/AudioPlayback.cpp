/*
 * Carries one source's transport calls to the mixer and holds back sounds whose clip is still
 * decoding. Play and PlayOneShot reach the mixer at once when Ready says so; otherwise they queue
 * in two lists shared by all playbacks, which StartDeferred works through as decodes end or fail.
 * Those lists hold raw pointers to their owners, so an object has to leave them before it dies.
 */
#include "engine/audio/AudioPlayback.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace Engine {
namespace {

// Plays asked for before their clips had decoded. Main thread only, like every playback.
struct DeferredShot {
    AudioPlayback* owner;
    std::shared_ptr<AudioClip> clip;
    float volumeScale;
};
std::vector<AudioPlayback*> g_deferredPlays;
std::vector<DeferredShot> g_deferredShots;

}  // namespace

AudioPlayback::AudioPlayback(Mixer& mixer) : mixer_(mixer), id_(mixer.CreateSource()) {}

AudioPlayback::~AudioPlayback() {
    // StartDeferred follows the raw owner pointers, so an entry left behind here would be used
    // after the object is gone.
    CancelDeferred(true);
    mixer_.DestroySource(id_);
}

bool AudioPlayback::Ready(const std::shared_ptr<AudioClip>& clip) {
    return clip->LoadAudioData();
}

void AudioPlayback::CancelDeferred(bool oneShotsToo) {
    if (deferredPlay_) std::erase(g_deferredPlays, this);
    deferredPlay_ = false;
    if (oneShotsToo)
        std::erase_if(g_deferredShots, [this](const DeferredShot& d) { return d.owner == this; });
}

void AudioPlayback::StartDeferred() {
    for (size_t i = 0; i < g_deferredPlays.size();) {
        AudioPlayback* p = g_deferredPlays[i];
        const AudioDataLoadState state = p->clip_ ? p->clip_->loadState() : AudioDataLoadState::Failed;
        if (state == AudioDataLoadState::Loading) {
            ++i;
            continue;
        }
        // Erasing moves the next entry into slot i, so i stays put and plays start in the order
        // asked.
        g_deferredPlays.erase(g_deferredPlays.begin() + ptrdiff_t(i));
        p->deferredPlay_ = false;
        if (state == AudioDataLoadState::Loaded) p->StartPlay();
    }
    for (size_t i = 0; i < g_deferredShots.size();) {
        DeferredShot& d = g_deferredShots[i];
        const AudioDataLoadState state = d.clip->loadState();
        if (state == AudioDataLoadState::Loading) {
            ++i;
            continue;
        }
        if (state == AudioDataLoadState::Loaded)
            d.owner->mixer_.PlayOneShot(d.owner->id_, d.clip->data(), d.volumeScale);
        // d refers into the vector, so its last use has to come before this erase.
        g_deferredShots.erase(g_deferredShots.begin() + ptrdiff_t(i));
    }
}

void AudioPlayback::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    // One-shots hold their own clip, so just the waiting play is called off.
    CancelDeferred(false);
    mixer_.StopClipVoice(id_);
    clip_ = std::move(clip);
    startAt_ = 0;
}

void AudioPlayback::SetVolume(float volume) {
    // std::clamp would let a NaN through, so non-finite volumes become silence first.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    mixer_.SetVolume(id_, volume_);
}

void AudioPlayback::SetMute(bool mute) {
    mute_ = mute;
    mixer_.SetMute(id_, mute);
}

void AudioPlayback::SetLoop(bool loop) {
    loop_ = loop;
    // A stopped voice needs no command: StartPlay passes loop_ along with the next start.
    if (mixer_.State(id_) != VoiceState::Stopped) mixer_.SetLoop(id_, loop);
}

void AudioPlayback::Play() {
    if (!clip_) return;
    if (Ready(clip_)) {
        StartPlay();
        return;
    }
    // A repeated Play while one is waiting adds nothing, so the clip starts once.
    if (clip_->loadState() == AudioDataLoadState::Failed || deferredPlay_) return;
    if (g_deferredPlays.capacity() == 0) g_deferredPlays.reserve(16);
    g_deferredPlays.push_back(this);
    deferredPlay_ = true;
}

void AudioPlayback::StartPlay() {
    // A seek made while stopped counts for one play: set to 44100, the first Play starts there,
    // and a Play during it restarts from 0.
    int64_t start = mixer_.State(id_) == VoiceState::Stopped ? startAt_ : 0;
    startAt_ = 0;
    mixer_.Play(id_, clip_->data(), start, loop_);
}

void AudioPlayback::Pause() {
    CancelDeferred(true);
    mixer_.Pause(id_);
}

void AudioPlayback::UnPause() {
    mixer_.UnPause(id_);
}

void AudioPlayback::Stop() {
    CancelDeferred(true);
    startAt_ = 0;
    mixer_.Stop(id_);
}

void AudioPlayback::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    const float scale = std::isfinite(volumeScale) ? volumeScale : 0.0f;
    if (Ready(clip)) {
        mixer_.PlayOneShot(id_, clip->data(), scale);
        return;
    }
    if (clip->loadState() == AudioDataLoadState::Failed) return;
    if (g_deferredShots.capacity() == 0) g_deferredShots.reserve(16);
    g_deferredShots.push_back({this, clip, scale});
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
    // Without a clip the limit is 0, so any position becomes 0.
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
    // Half a second becomes frame 22050; a negative time is clamped to 0 by SetTimeSamples.
    SetTimeSamples(int64_t(std::llround(double(seconds) * Mixer::kSampleRate)));
}

}  // namespace Engine
