/*
 * Streams interleaved float frames into a WAV file through libsndfile, at the mixer's rate and
 * channel count. Write and Close do nothing while no file is open. Failures at opening, writing or
 * closing are logged and meet in one process-wide atomic count.
 */
#include "engine/audio/WavFileWriter.h"

#include <sndfile.h>

#include <atomic>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {
std::atomic<int> g_failedFiles{0};
}  // namespace

int WavFileWriter::FailedFiles() {
    return g_failedFiles.load();
}

void WavFileWriter::Failed() {
    // A short write and a bad close can both report the same file, so the flag lets only the first
    // raise the count.
    if (!failed_) ++g_failedFiles;
    failed_ = true;
}

WavFileWriter::~WavFileWriter() {
    Close();
}

bool WavFileWriter::Open(const std::string& path, Format format) {
    Close();
    SF_INFO info{};
    info.samplerate = Mixer::kSampleRate;
    info.channels = Mixer::kChannels;
    info.format = SF_FORMAT_WAV | (format == Format::Pcm16 ? SF_FORMAT_PCM_16 : SF_FORMAT_FLOAT);
    // Reset only after the Close above, whose failure belongs to the previous file.
    failed_ = false;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        Log::Reportf("Audio", "{}: the audio output cannot be written ({})", path, sf_strerror(nullptr));
        Failed();
        return false;
    }
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    file_ = file;
    path_ = path;
    written_ = 0;
    return true;
}

void WavFileWriter::Write(const float* frames, int64_t count) {
    if (!file_ || count <= 0) return;
    sf_count_t n = sf_writef_float(static_cast<SNDFILE*>(file_), frames, count);
    if (n != count) {
        Log::Reportf("Audio", "{}: writing the audio output failed ({})", path_,
                     sf_strerror(static_cast<SNDFILE*>(file_)));
        Failed();
    }
    // After a short write this adds just the frames libsndfile took.
    written_ += n;
}

void WavFileWriter::Close() {
    if (!file_) return;
    // Closing writes the header's final sizes.
    if (sf_close(static_cast<SNDFILE*>(file_)) != 0) {
        Log::Reportf("Audio", "{}: finishing the audio output failed", path_);
        Failed();
    }
    file_ = nullptr;
}

}  // namespace Engine
