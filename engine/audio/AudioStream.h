#pragma once
// A long track played from its file instead of from memory. A thread of its own decodes the file
// in pieces into a ring of a few seconds around where the track's voice reads, so a track holds
// the same few megabytes whatever its length. The voice reads the ring on the audio thread with
// no lock and no allocation; frames not decoded yet (just after a seek) read as silence while the
// voice's position moves on as usual, so the song clock and the other track keep their places.
// An offline mix (the null device, which runs faster than real time and may be recorded) waits
// for the frames instead, so what it mixes does not depend on how fast the decoding ran.
// One voice reads a stream at a time.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine {

class Resampler;
struct MemorySoundFile;

class AudioStream {
public:
    static constexpr int64_t kRingFrames = int64_t(1) << 19;  // 11.9 s at 44.1 kHz (4 MB)
    static constexpr int64_t kKeptBehind = kRingFrames / 8;   // for short seeks back and the read under way
    static constexpr int kPieceFrames = 16384;                // decoded at a time

    // Null with `error` set when the file does not open or its header tells no length.
    static std::shared_ptr<AudioStream> Open(const std::string& path, std::string& error);
    // The same for a whole file's bytes, kept (still encoded) while the stream lives: where the
    // file system is slow to read from a thread (the browser).
    static std::shared_ptr<AudioStream> OpenBytes(std::string bytes, std::string& error);
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // In the mixer's format (44.1 kHz stereo), as a whole decode would give them.
    int64_t frames() const { return frames_; }
    int channels() const { return channels_; }    // of the file
    int frequency() const { return frequency_; }  // of the file
    // Bytes of decoded samples it holds at most.
    static constexpr int64_t BufferBytes() { return kRingFrames * 2 * int64_t(sizeof(float)); }

    // ---- the reading voice (audio thread) ------------------------------------------------
    // Where the voice reads next (a start or a seek): decoding moves there.
    void Seek(int64_t position);
    // Frames [position, position + count) into `out` (stereo); frames not decoded yet are
    // silence. With `wait`, blocks until they are decoded (offline mixing only). Returns how many
    // frames were real samples.
    int Read(int64_t position, float* out, int count, bool wait);

    // Why decoding stopped before the end (a damaged file); empty otherwise. Any thread.
    std::string error() const;

private:
    AudioStream() = default;
    static std::shared_ptr<AudioStream> Start(std::unique_ptr<AudioStream> stream, void* file,
                                              const void* info, std::string& error);
    void Run();
    // Decodes the next piece into the ring; false when there was nothing to do.
    bool Fill();
    // Output frames [first, end) into `out` from the file (stereo, resampled); false at a read error.
    bool Decode(int64_t first, int64_t end, float* out);
    bool ReadInput(int64_t from, int64_t to);
    int Copy(int64_t position, float* out, int count) const;

    // Fixed once open.
    std::string path_;
    std::string bytes_;                        // the file, when streamed from memory
    std::unique_ptr<MemorySoundFile> memory_;  // reads bytes_
    void* file_ = nullptr;                     // SNDFILE
    int64_t fileFrames_ = 0;
    int channels_ = 0, frequency_ = 0;
    int64_t frames_ = 0;
    std::unique_ptr<Resampler> resampler_;

    // The ring and the window of frames it holds (packed: its epoch, first frame and count); a
    // seek that leaves the window starts a new epoch. Written by the decoding thread only.
    std::unique_ptr<std::atomic<float>[]> ring_;
    std::atomic<uint64_t> window_{0};
    std::atomic<int64_t> wanted_{0};  // where the voice reads

    // The decoding thread's own.
    std::vector<float> piece_;
    std::vector<float> raw_;
    std::vector<float> input_;  // stereo input frames from inputStart_
    int64_t inputStart_ = 0;
    int64_t fileCursor_ = 0;  // where the next read of the file starts
    int64_t inputEnd_ = 0;    // input frames past this are not in the file (it ended early)

    mutable std::mutex mutex_;  // guards error_ and the waits below
    std::condition_variable wake_, decoded_;
    std::string error_;
    bool quit_ = false;
    std::thread thread_;
};

}  // namespace Engine
