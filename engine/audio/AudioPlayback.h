#pragma once
// One source's playback on the mixer, as the main thread sees it: a clip, volume, mute, loop and
// the transport. AudioSource is this as a scene component; code outside the scene can use it
// directly. Main thread only.
#include <cstdint>
#include <memory>

namespace Engine {

class AudioClip;
class Mixer;

class AudioPlayback {
public:
    explicit AudioPlayback(Mixer& mixer);
    ~AudioPlayback();
    AudioPlayback(const AudioPlayback&) = delete;
    AudioPlayback& operator=(const AudioPlayback&) = delete;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops what was playing, as on a real source; one-shots go on.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);

    // From the start, or from the position set while stopped. A clip still decoding is waited
    // for (logged: the game is meant to load it first); a clip that failed plays nothing.
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // Overlapping plays of `clip` at volume() * volumeScale; Stop and Pause reach them too.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

    // The clip, or a one-shot, is sounding (not paused).
    bool isPlaying() const;
    bool isPaused() const;
    // Position in the clip: exact in frames (44.1 kHz), seconds derived from them.
    int64_t timeSamples() const;
    void SetTimeSamples(int64_t frames);
    float time() const;
    void SetTime(float seconds);

    int sourceId() const { return id_; }

private:
    bool EnsureLoaded(const std::shared_ptr<AudioClip>& clip, const char* what) const;

    Mixer& mixer_;
    int id_ = -1;
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool loop_ = false;
    int64_t startAt_ = 0;  // where the next Play starts, set by a seek while stopped
};

}  // namespace Engine
