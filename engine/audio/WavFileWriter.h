#pragma once
// Writes what the mixer produced to a WAV file (44.1 kHz stereo, 16-bit or float), so a test or a
// person can check with sox what a headless run sounded like.
#include <cstdint>
#include <string>

namespace Engine {

class WavFileWriter {
public:
    enum class Format { Pcm16, Float32 };

    WavFileWriter() = default;
    ~WavFileWriter();
    WavFileWriter(const WavFileWriter&) = delete;
    WavFileWriter& operator=(const WavFileWriter&) = delete;

    // False, with a log line naming the file and the reason, when it cannot be created.
    bool Open(const std::string& path, Format format = Format::Pcm16);
    // Interleaved stereo frames. 16-bit output is clipped to full scale rather than wrapped.
    void Write(const float* frames, int64_t count);
    // Finishes the header; the file is complete after this (also done by the destructor).
    void Close();
    bool isOpen() const { return file_ != nullptr; }
    int64_t framesWritten() const { return written_; }
    const std::string& path() const { return path_; }
    // Files of this run that could not be created or written whole (each counted once): a run
    // asked to keep its sound fails when it could not.
    static int FailedFiles();

private:
    void* file_ = nullptr;  // SNDFILE*
    std::string path_;
    int64_t written_ = 0;
    bool failed_ = false;
    void Failed();
};

}  // namespace Engine
