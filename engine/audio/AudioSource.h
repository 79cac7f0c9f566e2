#pragma once
// A sound source on a scene object: a clip with volume, mute and loop, the transport, and
// overlapping one-shots. Disabling it stops it; destroying it frees its voices.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioPlayback.h"
#include "engine/core/Behaviour.h"

namespace Engine {

class AudioClip;

class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    // Plays the clip whenever the source becomes active and enabled.
    bool playOnAwake = false;

    const std::shared_ptr<AudioClip>& clip() const { return playback_.clip(); }
    void SetClip(std::shared_ptr<AudioClip> clip) { playback_.SetClip(std::move(clip)); }
    float volume() const { return playback_.volume(); }
    void SetVolume(float volume) { playback_.SetVolume(volume); }
    bool mute() const { return playback_.mute(); }
    void SetMute(bool mute) { playback_.SetMute(mute); }
    bool loop() const { return playback_.loop(); }
    void SetLoop(bool loop) { playback_.SetLoop(loop); }

    void Play() { playback_.Play(); }
    void Pause() { playback_.Pause(); }
    void UnPause() { playback_.UnPause(); }
    void Stop() { playback_.Stop(); }
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f) {
        playback_.PlayOneShot(clip, volumeScale);
    }

    bool isPlaying() const { return playback_.isPlaying(); }
    float time() const { return playback_.time(); }
    void SetTime(float seconds) { playback_.SetTime(seconds); }
    int64_t timeSamples() const { return playback_.timeSamples(); }
    void SetTimeSamples(int64_t frames) { playback_.SetTimeSamples(frames); }

    AudioPlayback& playback() { return playback_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    AudioPlayback playback_;
};

}  // namespace Engine
