/*
 * Moves one sound through the states Unloaded, Loading, Loaded and Failed and holds its samples
 * while it is loaded. LoadAudioData passes the clip to the load queue with the current generation
 * number, and a result given to FinishLoad or FailLoad under an older number is dropped, because
 * UnloadAudioData raises it. The mutex guards the samples and the error text, and the end of a
 * load or an unload wakes the threads blocked in WaitForLoad. A clip made from samples in code has
 * an empty path and skips the queue.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioLoadQueue.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/TimeStretch.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {
std::atomic<uint64_t> g_blockingWaits{0};
std::atomic<bool> g_lengthsOnly{false};
}  // namespace

const char* ToString(AudioDataLoadState state) {
    switch (state) {
        case AudioDataLoadState::Unloaded:
            return "Unloaded";
        case AudioDataLoadState::Loading:
            return "Loading";
        case AudioDataLoadState::Loaded:
            return "Loaded";
        case AudioDataLoadState::Failed:
            return "Failed";
    }
    return "?";
}

AudioClip::AudioClip(std::string path, std::string name, double rate)
    : path_(std::move(path)), name_(std::move(name)), rate_(rate) {}

std::string AudioClip::FormatLength(double seconds) {
    // Adding 0.5 before the cut rounds to the nearest second, and negative input counts as 0: 59.6
    // becomes 60 and reads "1:00", 3725 reads "1:02:05".
    const int64_t total = int64_t(std::max(0.0, seconds) + 0.5);
    const int64_t hours = total / 3600, minutes = total / 60 % 60, rest = total % 60;
    return hours > 0 ? fmt::format("{}:{:02}:{:02}", hours, minutes, rest)
                     : fmt::format("{}:{:02}", minutes, rest);
}

std::shared_ptr<AudioClip> AudioClip::FromFile(std::string path, std::string name) {
    if (name.empty()) name = std::filesystem::path(path).stem().string();
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(path), std::move(name)));
}

std::shared_ptr<AudioClip> AudioClip::StretchedFromFile(std::string path, double rate, std::string name) {
    if (name.empty()) name = std::filesystem::path(path).stem().string();
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(path), std::move(name), rate));
}

std::shared_ptr<AudioClip> AudioClip::LoadAsync(std::string path, std::string name) {
    auto clip = FromFile(std::move(path), std::move(name));
    clip->LoadAudioData();
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, const std::vector<float>& samples,
                                             int channels, int frequency) {
    auto clip = std::shared_ptr<AudioClip>(new AudioClip("", std::move(name)));
    // Also keeps the division by `channels` below from dividing by zero. The caller gets a clip in
    // the Failed state, not a null pointer.
    if (channels < 1 || frequency < 1) {
        clip->Fail(fmt::format("{} channels at {} Hz", channels, frequency));
        return clip;
    }
    auto data = std::make_shared<AudioClipData>();
    // The integer division drops an incomplete last frame: 7 samples in stereo give 3 frames.
    data->samples =
        AudioDecoder::ToMixerFormat(samples.data(), int64_t(samples.size()) / channels, channels, frequency);
    clip->FinishLoad(clip->loadGeneration(), std::move(data), channels, frequency);
    return clip;
}

std::string AudioClip::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

bool AudioClip::LoadAudioData() {
    AudioDataLoadState expected = AudioDataLoadState::Unloaded;
    // Only the caller that turns Unloaded into Loading starts the load. For the others the
    // exchange writes the state it found into `expected`, which answers them at the end. A Failed
    // clip is not tried again.
    if (state_.compare_exchange_strong(expected, AudioDataLoadState::Loading, std::memory_order_acq_rel)) {
        if (path_.empty()) {
            Fail("no file and no samples");
            return false;
        }
        // LoadLengthOnly returns true when the load has ended, even in failure, so the state gives
        // the answer. On false the clip is queued for a full decode.
        if (LengthsOnly() && LoadLengthOnly()) return loadState() == AudioDataLoadState::Loaded;
        AudioLoadQueue::Enqueue(shared_from_this(), loadGeneration());
        return false;
    }
    return expected == AudioDataLoadState::Loaded;
}

bool AudioClip::WaitForLoad() {
    LoadAudioData();
    std::unique_lock lock(mutex_);
    if (loadState() == AudioDataLoadState::Loading) g_blockingWaits.fetch_add(1, std::memory_order_relaxed);
    // An unload from another thread ends this wait too: the state is then Unloaded and the result
    // is false.
    loadEnded_.wait(lock, [this] { return loadState() != AudioDataLoadState::Loading; });
    return loadState() == AudioDataLoadState::Loaded;
}

uint64_t AudioClip::BlockingWaits() {
    return g_blockingWaits.load(std::memory_order_relaxed);
}

void AudioClip::SetLengthsOnly(bool on) {
    g_lengthsOnly.store(on, std::memory_order_relaxed);
}

bool AudioClip::LengthsOnly() {
    return g_lengthsOnly.load(std::memory_order_relaxed);
}

bool AudioClip::LoadLengthOnly() {
    const AudioDecoder::Probe probe = AudioDecoder::ProbeFile(path_);
    // The same failures a decode ends in, with the same reasons.
    if (!probe.opened) {
        Fail(probe.error);
        return true;
    }
    // Without a frame count in the header the length is unknown, so the caller must decode the
    // file.
    if (!probe.frames) return false;
    if (probe.channels < 1 || probe.frequency < 1) {
        Fail("no channels or no sample rate in the header");
        return true;
    }
    if (*probe.frames == 0) {
        Fail("no audio frames");
        return true;
    }
    auto data = std::make_shared<AudioClipData>();
    // A frame count stands in for samples, first converted to the mixer's rate and then stretched,
    // so the length is that of the clip as played.
    data->silentFrames = AudioDecoder::MixerFrames(*probe.frames, probe.frequency);
    if (rate_ != 1.0) data->silentFrames = TimeStretch::StretchedFrames(data->silentFrames, rate_);
    FinishLoad(loadGeneration(), std::move(data), probe.channels, probe.frequency);
    return true;
}

bool AudioClip::UnloadAudioData() {
    // Samples made in code have nowhere to come back from.
    if (path_.empty()) return false;
    std::shared_ptr<const AudioClipData> dropped;  // freed outside the lock
    {
        std::lock_guard lock(mutex_);
        const AudioDataLoadState state = loadState();
        if (state != AudioDataLoadState::Loaded && state != AudioDataLoadState::Loading) return false;
        // Raised under the lock in which FinishLoad compares it: a load finishing now has either
        // stored its samples already, and they are dropped here, or finds the new number and
        // stores nothing.
        generation_.fetch_add(1, std::memory_order_acq_rel);
        dropped = std::move(data_);
        state_.store(AudioDataLoadState::Unloaded, std::memory_order_release);
    }
    loadEnded_.notify_all();
    return true;
}

float AudioClip::length() const {
    return float(double(samples()) / Mixer::kSampleRate);
}

// Counted at the mixer's rate; 0 while there is no data, as before a load or after a failure.
int64_t AudioClip::samples() const {
    std::lock_guard lock(mutex_);
    return data_ ? data_->frames() : 0;
}

// Samples are held in the mixer's format, so this is not the file's own rate, which FinishLoad
// keeps in sourceFrequency_.
int AudioClip::frequency() const {
    return Mixer::kSampleRate;
}

// The returned pointer keeps the samples alive for its holder even if the clip is unloaded
// meanwhile.
std::shared_ptr<const AudioClipData> AudioClip::data() const {
    std::lock_guard lock(mutex_);
    return data_;
}

void AudioClip::FinishLoad(uint64_t generation, std::shared_ptr<const AudioClipData> data, int channels,
                           int sourceFrequency) {
    {
        std::lock_guard lock(mutex_);
        if (generation != loadGeneration()) return;  // given up meanwhile; `data` goes with us
        data_ = std::move(data);
        error_.clear();
        channels_.store(channels, std::memory_order_release);
        sourceFrequency_.store(sourceFrequency, std::memory_order_release);
        // Stored last with release order, so a thread that reads Loaded with acquire order also
        // sees the channels and source rate set above.
        state_.store(AudioDataLoadState::Loaded, std::memory_order_release);
    }
    loadEnded_.notify_all();
}

void AudioClip::FailLoad(uint64_t generation, std::string reason) {
    if (generation != loadGeneration()) return;
    Fail(std::move(reason));
}

void AudioClip::Fail(std::string reason) {
    // Logged before the lock is taken, while `reason` still has its text: it is moved into error_
    // below.
    if (path_.empty()) {
        Log::Errorf("Audio", "cannot make audio clip '{}': {}", name_, reason);
    } else {
        Log::Errorf("Audio", "cannot load audio clip '{}' from '{}': {}", name_, path_, reason);
    }
    {
        std::lock_guard lock(mutex_);
        data_.reset();
        error_ = std::move(reason);
        state_.store(AudioDataLoadState::Failed, std::memory_order_release);
    }
    loadEnded_.notify_all();
}

}  // namespace Engine
