#pragma once
// A sound the game plays: decoded once into memory as 44.1 kHz stereo float frames, whatever the
// file's own rate and channel count. A clip made from a file starts Unloaded; LoadAudioData()
// queues the decode on a background worker and answers false ("not yet") until the samples are
// in, so a routine can ask again each frame. A file that is missing or does not decode ends in
// Failed, with a log line naming the file and the reason; playing such a clip plays nothing.
// UnloadAudioData() frees the samples, and cancels a decode still queued or running.
// A track longer than kLongTrackSeconds is never held whole: it loads as a stream (AudioStream)
// that decodes a few seconds ahead of where it plays, and it plays only at its own rate.
// In a run whose sound nobody hears (SetLengthsOnly) a file's clip loads its length alone, read
// from the file's header or last page at once: it plays as silence of that length, so whatever
// follows its voices (the end of a song, its position) keeps the timeline it has with samples.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioClipData.h"
#include "engine/audio/AudioDataLoadState.h"

namespace Engine {

class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    // Three minutes of the mixer's format take 64 MB: longer tracks stream.
    static constexpr double kLongTrackSeconds = 180.0;
    // "1:02:03" or "4:05", for messages about lengths.
    static std::string FormatLength(double seconds);

    // A clip backed by a file (OGG Vorbis, WAV, FLAC); nothing is read until LoadAudioData().
    // The name defaults to the file name without folder and extension.
    static std::shared_ptr<AudioClip> FromFile(std::string path, std::string name = {});
    // A clip of a file played at `rate` (0.75 = three quarters speed) with its pitch kept: the
    // decode on the worker is followed by the stretch (TimeStretch), so loading takes seconds.
    static std::shared_ptr<AudioClip> StretchedFromFile(std::string path, double rate, std::string name = {});
    // FromFile plus LoadAudioData().
    static std::shared_ptr<AudioClip> LoadAsync(std::string path, std::string name = {});
    // A clip of samples made in code, interleaved with `channels` channels at `frequency` Hz;
    // converted like a file. Loaded at once (or Failed, for a channel count or rate below 1).
    static std::shared_ptr<AudioClip> Create(std::string name, const std::vector<float>& samples,
                                             int channels, int frequency);

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    // The rate its file is played at; 1 for an ordinary clip.
    double rate() const { return rate_; }
    AudioDataLoadState loadState() const { return state_.load(std::memory_order_acquire); }
    // Why the load failed; empty otherwise.
    std::string error() const;

    // Starts the decode if it has not started. True once the data is loaded; false while it is
    // loading and when it failed (loadState() tells the two apart).
    bool LoadAudioData();
    // Blocks until the load that LoadAudioData() started ends; starts it if needed.
    // True when Loaded. A frame must never do this: each call that had to block is counted.
    bool WaitForLoad();
    // Drops this clip's samples (voices already playing them finish first), or gives up a decode
    // that has not ended (its result is thrown away). Back to Unloaded; false when there was
    // nothing to drop.
    bool UnloadAudioData();
    // WaitForLoad() calls, in the whole process, that found the decode still running.
    static uint64_t BlockingWaits();
    // Whether clips of files load from now on as their lengths alone (headless, nothing recorded
    // or drawn: decoding them would be wasted work). A file whose length its header does not
    // tell (an OGG cut short) still decodes. Clips made in code keep their samples.
    static void SetLengthsOnly(bool on);
    static bool LengthsOnly();

    // Seconds, frames (one per sample instant, as positions count) and the file's channel count.
    // 0 until loaded.
    float length() const;
    int64_t samples() const;
    int channels() const { return channels_.load(std::memory_order_acquire); }
    // Rate of the decoded data, which is the mixer's; sourceFrequency() is the file's own.
    int frequency() const;
    int sourceFrequency() const { return sourceFrequency_.load(std::memory_order_acquire); }

    // The decoded frames; null unless Loaded.
    std::shared_ptr<const AudioClipData> data() const;

    // Used by the decode worker with the load it was given: a load that was given up since is
    // stale, and its result is dropped.
    uint64_t loadGeneration() const { return generation_.load(std::memory_order_acquire); }
    void FinishLoad(uint64_t generation, std::shared_ptr<const AudioClipData> data, int channels,
                    int sourceFrequency);
    void FailLoad(uint64_t generation, std::string reason);

private:
    AudioClip(std::string path, std::string name, double rate = 1.0);
    void Fail(std::string reason);
    // Loads the silence of the file's length in place of its samples; false (nothing done) when
    // the header does not tell the length.
    bool LoadLengthOnly();

    std::string path_;
    std::string name_;
    double rate_ = 1.0;
    std::atomic<AudioDataLoadState> state_{AudioDataLoadState::Unloaded};
    std::atomic<int> channels_{0};
    std::atomic<int> sourceFrequency_{0};
    std::atomic<uint64_t> generation_{0};  // which load is wanted; bumped when one is given up
    mutable std::mutex mutex_;             // guards data_ and error_
    std::condition_variable loadEnded_;
    std::shared_ptr<const AudioClipData> data_;
    std::string error_;
};

}  // namespace Engine
