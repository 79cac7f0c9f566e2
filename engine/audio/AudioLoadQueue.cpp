#include "engine/audio/AudioLoadQueue.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/TimeStretch.h"
#include "engine/core/Log.h"
#include "engine/platform/FileText.h"

namespace Engine {
namespace {

// The browser's file system lives on its main thread: there a worker's every read waits for the
// main thread to serve it (a frame at a time, so a song took many seconds), while the caller
// reads the whole file in a millisecond. There the file is read where the load is asked for and
// decoded from memory; elsewhere the worker reads it.
#if defined(__EMSCRIPTEN__)
constexpr bool kReadWhereAsked = true;
#else
constexpr bool kReadWhereAsked = false;
#endif
// Far above any song track (a few MB).
constexpr size_t kLargestSoundFile = size_t(256) << 20;

class Workers {
public:
    Workers() {
        for (int i = 0; i < 2; ++i) threads_.emplace_back([this] { Run(); });
    }
    // At exit: a decode in progress stops at its next block; queued clips are dropped.
    ~Workers() {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
            cancel_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }
    void Push(std::shared_ptr<AudioClip> clip, uint64_t generation, std::optional<std::string> bytes) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back({std::move(clip), generation, std::move(bytes)});
        }
        wake_.notify_one();
    }

private:
    // A track longer than AudioClip::kLongTrackSeconds is not decoded whole: it plays from a
    // stream, and is refused at another rate (its stretch would be held whole). False for a
    // shorter one (and for one whose stream does not open, which decodes as before).
    // `bytes` is the file when it was read where the load was asked (moved into the stream).
    static bool LoadLong(AudioClip& clip, uint64_t generation, std::optional<std::string>& bytes) {
        const AudioDecoder::Probe probe =
            bytes ? AudioDecoder::ProbeBytes(*bytes) : AudioDecoder::ProbeFile(clip.path());
        if (!probe.seconds || *probe.seconds <= AudioClip::kLongTrackSeconds) return false;
        if (clip.rate() != 1.0) {
            clip.FailLoad(generation,
                          fmt::format("the track lasts {}; one over {} plays only at its own speed",
                                      AudioClip::FormatLength(*probe.seconds),
                                      AudioClip::FormatLength(AudioClip::kLongTrackSeconds)));
            return true;
        }
        std::string error;
        std::shared_ptr<AudioStream> stream =
            bytes ? AudioStream::OpenBytes(*bytes, error) : AudioStream::Open(clip.path(), error);
        if (!stream) {
            Log::Warningf("Audio", "audio clip '{}' from '{}' cannot stream ({}); decoding it whole",
                          clip.name(), clip.path(), error);
            return false;
        }
        auto data = std::make_shared<AudioClipData>();
        data->silentFrames = stream->frames();
        data->stream = stream;
        clip.FinishLoad(generation, std::move(data), stream->channels(), stream->frequency());
        return true;
    }

    void Run() {
        while (true) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return quit_ || !queue_.empty(); });
                if (quit_) return;
                job = std::move(queue_.front());
                queue_.pop_front();
            }
            AudioClip& clip = *job.clip;
            if (clip.loadGeneration() != job.generation) continue;  // unloaded before its turn
            if (LoadLong(clip, job.generation, job.bytes)) continue;
            AudioDecoder::Result r = job.bytes ? AudioDecoder::DecodeBytes(*job.bytes, &cancel_)
                                               : AudioDecoder::DecodeFile(clip.path(), &cancel_);
            job.bytes.reset();
            if (cancel_) return;
            if (!r.ok) {
                clip.FailLoad(job.generation, r.error);
                continue;
            }
            if (clip.rate() != 1.0) {
                // A stretch takes seconds: one given up meanwhile (another rate chosen) stops early.
                const uint64_t generation = job.generation;
                TimeStretch::Result stretched = TimeStretch::Stretch(
                    r.data.samples, 2, Mixer::kSampleRate, clip.rate(),
                    [&] { return cancel_.load() || clip.loadGeneration() != generation; });
                if (cancel_) return;
                if (!stretched.ok) {
                    clip.FailLoad(job.generation, stretched.error);
                    continue;
                }
                r.data.samples = std::move(stretched.samples);
            }
            if (!r.error.empty()) {
                Log::Warningf("Audio", "audio clip '{}' from '{}': {}", clip.name(), clip.path(), r.error);
            }
            clip.FinishLoad(job.generation, std::make_shared<AudioClipData>(std::move(r.data)), r.channels,
                            r.frequency);
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    struct Job {
        std::shared_ptr<AudioClip> clip;
        uint64_t generation = 0;
        std::optional<std::string> bytes;  // the file, when read where the load was asked
    };
    std::deque<Job> queue_;
    std::atomic<bool> cancel_{false};
    bool quit_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace

void AudioLoadQueue::Enqueue(std::shared_ptr<AudioClip> clip, uint64_t generation) {
    static Workers workers;
    std::optional<std::string> bytes;
    if constexpr (kReadWhereAsked) {
        std::string error;
        bytes = FileText::Read(clip->path(), error, kLargestSoundFile);
        if (!bytes) {
            clip->FailLoad(generation, "the file " + error);
            return;
        }
    }
    workers.Push(std::move(clip), generation, std::move(bytes));
}

}  // namespace Engine
