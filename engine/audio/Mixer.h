#pragma once
// Mixes every playing voice into the output stream (44.1 kHz, interleaved stereo float).
//
// Two threads meet here. The main thread issues commands (start, pause, stop, volume...) that are
// staged and handed over as one batch by Commit(), called once per frame; the audio thread applies
// a whole batch at the start of a Render() call, so everything asked for in one frame takes effect
// on the same sample. The hand-over is a single-producer single-consumer ring: Render() takes no
// lock and allocates nothing. What the main thread reads back (positions, playing state) comes
// from atomics the audio thread publishes, overlaid with the main thread's own not-yet-applied
// commands, so a Play() reads as playing at once.
//
// Sources are groups of voices: voice `source` is the source's own clip, and one-shot voices taken
// from a shared pool belong to the source that started them (its volume and mute apply to them).
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClipData.h"
#include "engine/audio/MasterLimiter.h"

namespace Engine {

enum class VoiceState : int { Stopped, Playing, Paused };

class Mixer {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kMaxSources = 128;
    static constexpr int kMaxOneShots = 64;
    static constexpr int kSpectrumHistory = 8192;  // frames kept for the spectrum (power of two)

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // ---- main thread ---------------------------------------------------------------------
    // A source id, or -1 when all are taken (logged).
    int CreateSource();
    void DestroySource(int source);

    // Starts the source's own voice from `startFrame` (a restart if it was playing).
    void Play(int source, std::shared_ptr<const AudioClipData> clip, int64_t startFrame, bool loop);
    void Pause(int source);    // the source's voice and its one-shots
    void UnPause(int source);  // resumes whatever Pause() paused
    void Stop(int source);     // the source's voice and its one-shots; position back to 0
    // The source's own voice only; its one-shots go on.
    void StopClipVoice(int source);
    void Seek(int source, int64_t frame);
    void SetLoop(int source, bool loop);
    void SetVolume(int source, float volume);
    void SetMute(int source, bool mute);
    // Overlapping: each call takes a voice of its own (the oldest one-shot is cut when all are busy).
    void PlayOneShot(int source, std::shared_ptr<const AudioClipData> clip, float volumeScale);

    VoiceState State(int source) const;  // of the source's own voice
    int64_t Position(int source) const;  // frames into its clip; 0 when stopped
    bool AnyOneShotPlaying(int source) const;

    // Everything heard: master volume, and a pause that freezes every voice (adverts). The master
    // then goes through a limiter, so the sum of all voices never clips.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume_; }
    void SetMasterPause(bool paused);
    bool MasterPaused() const { return masterPaused_; }

    // Whether a voice reading a long track's stream waits for frames not decoded yet instead of
    // playing silence: for an output that runs off the frame clock (headless, recorded), never for
    // a sound card. Set by the device.
    void SetWaitForStreams(bool wait) { waitForStreams_.store(wait, std::memory_order_relaxed); }

    // Hands the commands of this frame to the audio thread as one batch; releases clip data the
    // audio thread no longer reads. Call once per frame, after game code ran.
    void Commit();

    // The last `count` frames of one output channel (0 left, 1 right), oldest first; frames not
    // yet mixed read as 0. `count` <= kSpectrumHistory.
    void ReadHistory(int channel, float* out, int count) const;
    // Frames mixed since creation.
    int64_t FramesMixed() const { return framesMixed_.load(std::memory_order_acquire); }

    // Where one source's own voice stood as the output took it, for a clock locked to the sound
    // card: every Render() publishes, as one consistent record, the voice's frame when the call
    // began, how far the call moved it and when the call began (the device's timestamp).
    struct OutputReading {
        uint64_t render = 0;   // Render() calls so far; 0: none yet
        int64_t position = 0;  // the voice's frame at the start of that call
        int64_t advanced = 0;  // frames the voice moved in that call
        int64_t frames = 0;    // frames the call mixed
        int64_t stampNs = 0;   // when the call began, on the device's monotonic clock
    };
    void WatchSource(int source);  // -1: none
    OutputReading ReadOutput() const;

    // ---- audio thread (or the null device on the main thread) -----------------------------
    // Fills `frames` interleaved stereo frames. No locks, no allocation. `stampNs`: when the
    // device asked for them (published with the watched source's position). With `outSilent` the
    // caller says `out` already holds silence, so nothing sounding leaves it as it is. Returns
    // whether it wrote into `out` (false: `out` is silence).
    bool Render(float* out, int frames, int64_t stampNs = 0, bool outSilent = false);

private:
    enum class CommandType : uint8_t {
        Start,
        Pause,
        Resume,
        Stop,
        Seek,
        SetLoop,
        SourceVolume,
        SourceMute,
        MasterVolume,
        MasterPause
    };
    struct Command {
        CommandType type;
        bool flag = false;
        int16_t voice = -1;
        int16_t source = -1;
        float value = 0.0f;
        int64_t position = 0;
        const float* data = nullptr;
        AudioStream* stream = nullptr;
        int64_t frames = 0;
        uint64_t serial = 0;
    };
    // What the audio thread owns.
    struct LiveVoice {
        const float* data = nullptr;
        AudioStream* stream = nullptr;  // a long track's samples come from here instead
        int64_t frames = 0;
        int64_t position = 0;
        int source = -1;
        float volume = 1.0f;
        float lastGain = -1.0f;  // < 0: no ramp from a previous gain yet
        bool loop = false;
        VoiceState state = VoiceState::Stopped;
    };
    struct LiveSource {
        float volume = 1.0f;
        bool mute = false;
    };
    // Published by the audio thread, read by the main thread.
    struct SharedVoice {
        std::atomic<uint64_t> applied{0};
        std::atomic<int64_t> position{0};
        std::atomic<int> state{int(VoiceState::Stopped)};
    };
    // The main thread's view and bookkeeping of a voice.
    struct VoiceMirror {
        uint64_t issued = 0;
        VoiceState state = VoiceState::Stopped;  // as of the last command issued
        int64_t position = 0;
        int source = -1;
        bool pausedBySource = false;
        uint64_t startOrder = 0;
        std::shared_ptr<const AudioClipData> hold;
        std::vector<std::pair<uint64_t, std::shared_ptr<const AudioClipData>>> retired;
    };
    struct SourceMirror {
        bool alive = false;
        float volume = 1.0f;
        bool mute = false;
    };

    static constexpr int kVoices = kMaxSources + kMaxOneShots;
    static constexpr int kRingSize = 8192;  // commands in flight (power of two)

    void Issue(Command command);
    uint64_t NextSerial(int voice);
    bool Pending(int voice) const;
    VoiceState ViewState(int voice) const;
    int64_t ViewPosition(int voice) const;
    void StartVoice(int voice, int source, const std::shared_ptr<const AudioClipData>& clip, int64_t start,
                    bool loop, float volume);
    void IssueVoice(CommandType type, int voice, int64_t position = 0, bool flag = false);
    void ReleaseFinished();

    void Apply(const Command& command);
    // Adds the voice's samples to `out`; true when it added any (a clip of its length alone, or a
    // muted voice, adds none).
    bool MixVoice(int index, float* out, int frames);
    void PublishVoice(int index);

    // Audio-thread state.
    std::array<LiveVoice, kVoices> live_{};
    std::array<LiveSource, kMaxSources> liveSources_{};
    float liveMasterVolume_ = 1.0f;
    float liveMasterLastGain_ = 1.0f;
    bool liveMasterPaused_ = false;
    MasterLimiter limiter_{kSampleRate};
    int64_t silentRun_ = 0;                    // silent frames mixed last, up to kSpectrumHistory
    static constexpr int kStreamBlock = 1024;  // frames a streamed voice reads at a time
    std::array<float, kStreamBlock * kChannels> streamed_{};
    std::atomic<bool> waitForStreams_{false};

    // Shared state.
    std::array<SharedVoice, kVoices> shared_{};
    std::vector<Command> ring_;
    std::atomic<uint64_t> ringWrite_{0};
    std::atomic<uint64_t> ringRead_{0};
    std::unique_ptr<std::atomic<float>[]> history_;  // kSpectrumHistory * 2, interleaved
    std::atomic<int64_t> framesMixed_{0};
    // The watched voice's reading, under a sequence lock: odd while Render() writes it.
    std::atomic<int> watched_{-1};
    std::atomic<uint64_t> outputSeq_{0};
    std::atomic<uint64_t> outRender_{0};
    std::atomic<int64_t> outPosition_{0}, outAdvanced_{0}, outFrames_{0}, outStamp_{0};

    // Main-thread state.
    std::array<VoiceMirror, kVoices> mirror_{};
    std::array<SourceMirror, kMaxSources> sources_{};
    std::vector<Command> staged_;
    uint64_t startCounter_ = 0;
    float masterVolume_ = 1.0f;
    bool masterPaused_ = false;
};

}  // namespace Engine
