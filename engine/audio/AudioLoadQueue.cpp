#include "engine/audio/AudioLoadQueue.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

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
    void Push(std::shared_ptr<AudioClip> clip, uint64_t generation) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back({std::move(clip), generation});
        }
        wake_.notify_one();
    }

private:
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
            AudioDecoder::Result r = AudioDecoder::DecodeFile(clip.path(), &cancel_);
            if (cancel_) return;
            if (!r.ok) {
                clip.FailLoad(job.generation, r.error);
                continue;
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
    };
    std::deque<Job> queue_;
    std::atomic<bool> cancel_{false};
    bool quit_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace

void AudioLoadQueue::Enqueue(std::shared_ptr<AudioClip> clip, uint64_t generation) {
    static Workers workers;
    workers.Push(std::move(clip), generation);
}

}  // namespace Engine
