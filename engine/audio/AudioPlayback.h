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

    // From the start, or from the position set while stopped; a clip that failed plays nothing.
    // A clip not decoded yet is never waited for: its decode is asked for and the play starts
    // in the first frame after it ends (Pause, Stop or another clip call it off).
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // Overlapping plays of `clip` at volume() * volumeScale; Stop and Pause reach them too.
    // A clip not decoded yet sounds once it is, as Play() does.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    // A Play() is waiting for its clip to decode.
    bool isPlayDeferred() const { return deferredPlay_; }

    // Starts the plays and one-shots whose clips have decoded since they were asked for. The
    // audio system calls it every frame before the mixer's commit.
    static void StartDeferred();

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
    // True when `clip` can play now; otherwise asks for its decode.
    static bool Ready(const std::shared_ptr<AudioClip>& clip);
    void StartPlay();
    void CancelDeferred(bool oneShotsToo);

    Mixer& mixer_;
    int id_ = -1;
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool loop_ = false;
    int64_t startAt_ = 0;  // where the next Play starts, set by a seek while stopped
    bool deferredPlay_ = false;
};

}  // namespace Engine
