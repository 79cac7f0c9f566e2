/*
 * Decodes a sound file on a thread of its own into a ring of atomic samples, which the mixing side
 * copies out without a lock. Open and OpenBytes both end in Start, which checks the header, sizes
 * the buffers and launches Run; Run keeps calling Fill, which gets its samples through Decode and
 * ReadInput. The voice steers this through wanted_, and window_ tells it which frames of the ring
 * it may use. The samples are relaxed atomics, so the order of the window's stores and fences
 * around them is what keeps a reader from taking one frame for another.
 */
#include "engine/audio/AudioStream.h"

#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/MemorySoundFile.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Resampler.h"

namespace Engine {
namespace {

// The window is one 64-bit word, so the voice reads a consistent one: its first frame (34 bits,
// 108 hours), how many frames follow (20 bits) and the epoch (10 bits), which a seek out of the
// window bumps.
constexpr int kCountBits = 20, kBeginBits = 34;
constexpr uint64_t kCountMask = (uint64_t(1) << kCountBits) - 1;
constexpr uint64_t kBeginMask = (uint64_t(1) << kBeginBits) - 1;
static_assert(AudioStream::kRingFrames <= int64_t(kCountMask));

struct Window {
    uint64_t epoch;
    int64_t begin, end;
};
// From the top bit down the word holds epoch, begin and count. For begin 100 and end 300 the low
// 20 bits hold 200 and the next 34 hold 100, and Unpack adds them back to get the end.
uint64_t Pack(uint64_t epoch, int64_t begin, int64_t end) {
    return (epoch << (kCountBits + kBeginBits)) | ((uint64_t(begin) & kBeginMask) << kCountBits) |
           (uint64_t(end - begin) & kCountMask);
}
Window Unpack(uint64_t word) {
    const int64_t begin = int64_t((word >> kCountBits) & kBeginMask);
    return {word >> (kCountBits + kBeginBits), begin, begin + int64_t(word & kCountMask)};
}

constexpr int kReadBlock = 4096;  // file frames read at a time
constexpr auto kPoll = std::chrono::milliseconds(10);

}  // namespace

std::shared_ptr<AudioStream> AudioStream::Open(const std::string& path, std::string& error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        error = sf_strerror(nullptr);
        return nullptr;
    }
    std::unique_ptr<AudioStream> stream(new AudioStream());
    stream->path_ = path;
    return Start(std::move(stream), file, &info, error);
}

std::shared_ptr<AudioStream> AudioStream::OpenBytes(std::string bytes, std::string& error) {
    std::unique_ptr<AudioStream> stream(new AudioStream());
    stream->bytes_ = std::move(bytes);
    // The reader's view points into bytes_, so it is made only after the move has put the bytes in
    // their final place. The stream stays at one heap address from here on, which keeps the view
    // valid.
    stream->memory_ = std::make_unique<MemorySoundFile>(MemorySoundFile{stream->bytes_});
    SF_INFO info{};
    SNDFILE* file = stream->memory_->Open(info);
    if (!file) {
        error = sf_strerror(nullptr);
        return nullptr;
    }
    return Start(std::move(stream), file, &info, error);
}

// Takes over both the stream and the open file. file_ is not set until the checks have passed, so
// the destructor would not close the file on an early return; each failing branch closes it by
// hand.
std::shared_ptr<AudioStream> AudioStream::Start(std::unique_ptr<AudioStream> owned, void* opened,
                                                const void* header, std::string& error) {
    auto* file = static_cast<SNDFILE*>(opened);
    const SF_INFO& info = *static_cast<const SF_INFO*>(header);
    // The length has to be known up front because frames_ bounds every seek and read. A count of
    // 2^40 or more is treated like a missing one.
    if (info.channels < 1 || info.samplerate < 1 || info.frames <= 0 || info.frames >= (int64_t(1) << 40)) {
        sf_close(file);
        error = "the file's header tells no length";
        return nullptr;
    }
    const int64_t frames = AudioDecoder::MixerFrames(info.frames, info.samplerate);
    // A later first frame would not fit the window's 34 bits.
    if (frames > int64_t(kBeginMask)) {
        sf_close(file);
        error = "longer than any track can be";
        return nullptr;
    }
    std::shared_ptr<AudioStream> stream(owned.release());
    stream->file_ = file;
    stream->fileFrames_ = info.frames;
    stream->inputEnd_ = info.frames;
    stream->channels_ = info.channels;
    stream->frequency_ = info.samplerate;
    stream->frames_ = frames;
    if (info.samplerate != Mixer::kSampleRate)
        stream->resampler_ = std::make_unique<Resampler>(info.samplerate);
    stream->ring_ = std::make_unique<std::atomic<float>[]>(size_t(kRingFrames) * 2);
    stream->piece_.resize(size_t(kPieceFrames) * 2);
    stream->raw_.resize(size_t(kReadBlock) * info.channels);
    stream->input_.reserve((size_t(kPieceFrames) * info.samplerate / Mixer::kSampleRate + kReadBlock +
                            4 * Resampler::kHalfTaps) *
                           2);
    // Started last, because Run uses the file, the buffers and the lengths at once. It gets a
    // plain pointer: a shared one would keep the stream alive, and Run ends only when the
    // destructor sets quit_.
    stream->thread_ = std::thread([s = stream.get()] { s->Run(); });
    return stream;
}

// The thread is joined before the file is closed, since it may be in the middle of a read. bytes_
// and memory_ are destroyed after this body, so they still back the file while it closes.
AudioStream::~AudioStream() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    if (file_) sf_close(static_cast<SNDFILE*>(file_));
}

std::string AudioStream::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

void AudioStream::Seek(int64_t position) {
    wanted_.store(std::clamp<int64_t>(position, 0, frames_), std::memory_order_relaxed);
}

// Copies what the window covers and clears the rest. For position 100, count 10 and a window of
// [104, 108), it copies 4 frames, clears 4 before them and 2 after, and returns 4. The window is
// read again afterwards because the decoder may have moved it meanwhile.
int AudioStream::Copy(int64_t position, float* out, int count) const {
    const Window before = Unpack(window_.load(std::memory_order_acquire));
    const int64_t from = std::max(position, before.begin);
    const int64_t to = std::max(from, std::min(position + count, before.end));
    for (int64_t f = from; f < to; ++f) {
        const size_t slot = size_t(f & (kRingFrames - 1)) * 2;
        out[(f - position) * 2] = ring_[slot].load(std::memory_order_relaxed);
        out[(f - position) * 2 + 1] = ring_[slot + 1].load(std::memory_order_relaxed);
    }
    // Frames the decoder overwrote (it moved the window's start past them) or replaced (a new
    // epoch) while they were copied are not this position's: they count as not decoded.
    std::atomic_thread_fence(std::memory_order_acquire);
    const Window after = Unpack(window_.load(std::memory_order_relaxed));
    const int64_t valid = after.epoch == before.epoch ? std::max(from, after.begin) : to;
    const int64_t good = std::max<int64_t>(0, to - valid);
    // Everything else is silence.
    const int64_t lead = std::clamp<int64_t>(valid - position, 0, count);
    std::memset(out, 0, size_t(lead) * 2 * sizeof(float));
    const int64_t tail = to - position;
    if (tail < count) std::memset(out + tail * 2, 0, size_t(count - tail) * 2 * sizeof(float));
    return int(good);
}

int AudioStream::Read(int64_t position, float* out, int count, bool wait) {
    Seek(position);
    // Frames past the track's end never arrive, so they are not waited for: at position 990 of
    // 1000 a read of 64 wants only 10.
    const int wanted = int(std::clamp<int64_t>(frames_ - position, 0, count));
    int got = Copy(position, out, count);
    if (got >= wanted || !wait) return got;
    {
        std::unique_lock lock(mutex_);
        wake_.notify_all();
        // Bounded, so a stream whose thread cannot go on never holds the mix for long.
        decoded_.wait_for(lock, std::chrono::seconds(5), [&] {
            const Window w = Unpack(window_.load(std::memory_order_acquire));
            return quit_ || (w.begin <= position && w.end >= position + wanted);
        });
    }
    return Copy(position, out, count);
}

void AudioStream::Run() {
    while (true) {
        {
            std::lock_guard lock(mutex_);
            if (quit_) return;
        }
        if (Fill()) {
            { std::lock_guard lock(mutex_); }  // a waiting reader is asleep or sees the new window
            decoded_.notify_all();
            continue;
        }
        std::unique_lock lock(mutex_);
        if (quit_) return;
        decoded_.notify_all();
        // Seek does not signal wake_, so an idle thread may notice a new position up to kPoll
        // late. The same timeout covers a notification sent just before this wait began.
        wake_.wait_for(lock, kPoll);
    }
}

bool AudioStream::Fill() {
    const int64_t want = wanted_.load(std::memory_order_relaxed);
    Window w = Unpack(window_.load(std::memory_order_relaxed));
    // A position equal to the window's end still counts as inside: the next piece starts exactly
    // there, so no new epoch is needed.
    if (want < w.begin || want > w.end) {
        // Out of the window: start a new one where the voice is.
        w = {(w.epoch + 1) & ((uint64_t(1) << (64 - kCountBits - kBeginBits)) - 1), want, want};
        // The empty window is stored ahead of the fence and the new samples, so a reader that
        // picks up any of those samples also sees the changed epoch on its second look.
        window_.store(Pack(w.epoch, w.begin, w.end), std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_release);
    }
    // Stopping kKeptBehind short of a full ring means the window's start never passes want -
    // kKeptBehind, so the frames being read are not overwritten while the voice stays near want.
    const int64_t limit = std::min(frames_, want + kRingFrames - kKeptBehind);
    if (w.end >= limit) return false;
    const int64_t n = std::min<int64_t>(kPieceFrames, limit - w.end);
    // After a read error the rest plays as silence (the error is kept for error()).
    Decode(w.end, w.end + n, piece_.data());
    const int64_t begin = std::max(w.begin, w.end + n - kRingFrames);
    if (begin != w.begin) {
        // The frames about to be overwritten leave the window before they are.
        window_.store(Pack(w.epoch, begin, w.end), std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_release);
    }
    for (int64_t f = w.end; f < w.end + n; ++f) {
        const size_t slot = size_t(f & (kRingFrames - 1)) * 2;
        ring_[slot].store(piece_[size_t(f - w.end) * 2], std::memory_order_relaxed);
        ring_[slot + 1].store(piece_[size_t(f - w.end) * 2 + 1], std::memory_order_relaxed);
    }
    // Only now do the new frames become readable; the release makes their samples visible to a
    // reader that loads this word.
    window_.store(Pack(w.epoch, begin, w.end + n), std::memory_order_release);
    return true;
}

// Makes input_ hold file frames from `from` up to at least `to`, or to where the file ends.
// fileCursor_ always equals inputStart_ plus the frames held, so reading on appends without a gap.
bool AudioStream::ReadInput(int64_t from, int64_t to) {
    auto* file = static_cast<SNDFILE*>(file_);
    const int64_t held = int64_t(input_.size() / 2);
    // Input that already reaches `from` is kept and only its older part dropped, which spares a
    // file seek between successive pieces.
    if (from < inputStart_ || from > inputStart_ + held) {
        if (sf_seek(file, from, SEEK_SET) < 0) {
            std::lock_guard lock(mutex_);
            error_ = "cannot seek in the file";
            return false;
        }
        fileCursor_ = inputStart_ = from;
        input_.clear();
    } else if (from > inputStart_) {
        input_.erase(input_.begin(), input_.begin() + ptrdiff_t(from - inputStart_) * 2);
        inputStart_ = from;
    }
    while (inputStart_ + int64_t(input_.size() / 2) < to && fileCursor_ < inputEnd_) {
        const sf_count_t got = sf_readf_float(file, raw_.data(), kReadBlock);
        if (got <= 0) {
            inputEnd_ = fileCursor_;  // the file holds fewer frames than its header says
            if (const int err = sf_error(file)) {
                std::lock_guard lock(mutex_);
                error_ = std::string("decoding stopped early: ") + sf_error_number(err);
                return false;
            }
            break;
        }
        fileCursor_ += got;
        // Folded to stereo as a whole decode folds it.
        for (sf_count_t i = 0; i < got; ++i) {
            const float* f = raw_.data() + i * channels_;
            // Mono goes to both sides, and channels past the second are added to both at half
            // level: (0.2, 0.4, 0.1, 0.3) gives 0.4 left and 0.6 right.
            float l = f[0], r = channels_ > 1 ? f[1] : f[0];
            for (int c = 2; c < channels_; ++c) {
                l += 0.5f * f[c];
                r += 0.5f * f[c];
            }
            input_.push_back(l);
            input_.push_back(r);
        }
    }
    return true;
}

bool AudioStream::Decode(int64_t first, int64_t end, float* out) {
    int64_t from = first, to = end;
    if (resampler_) resampler_->InputRange(first, end, &from, &to);
    // The range is cut to the file's own frames; whatever the resampler wants outside them is not
    // read.
    const bool ok = ReadInput(std::max<int64_t>(from, 0), std::min(to, fileFrames_));
    const int64_t held = int64_t(input_.size() / 2);
    if (resampler_) {
        resampler_->Run(input_.data(), inputStart_, held, std::min(fileFrames_, inputEnd_), first, end, out);
        return ok;
    }
    for (int64_t f = first; f < end; ++f) {
        const bool there = f >= inputStart_ && f < inputStart_ + held;
        out[(f - first) * 2] = there ? input_[size_t(f - inputStart_) * 2] : 0.0f;
        out[(f - first) * 2 + 1] = there ? input_[size_t(f - inputStart_) * 2 + 1] : 0.0f;
    }
    return ok;
}

}  // namespace Engine
