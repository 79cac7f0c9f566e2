/*
 * Encodes float channels as Ogg Vorbis and turns audio files back into interleaved float samples,
 * handing failures back as text. Writing interleaves the input in chunks and moves the result into
 * place only after the encoder has closed without error. Reading and probing share one open
 * routine, and a flag decides whether samples are decoded. Statistics come from those samples, so
 * probed data yields a duration but only the -240 dB floor for its levels.
 */
#include "tools/songsmith/AudioFile.h"

#include <unistd.h>
#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <sndfile.h>

namespace Kestrel::Songsmith {

// The frame count comes from left alone, so a non-empty right must hold at least as many samples.
// A directory that cannot be created is not reported as such; the open below then fails.
std::string AudioFile::WriteOgg(const std::filesystem::path& path, const std::vector<float>& left,
                                const std::vector<float>& right, int sampleRate, double quality) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // The temporary sits beside the target, since a rename cannot cross file systems, and the
    // process id keeps parallel builds apart. Process 42 writes song.ogg through .song.ogg.42.tmp.
    const auto temp = path.parent_path() / fmt::format(".{}.{}.tmp", path.filename().string(), ::getpid());
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = right.empty() ? 1 : 2;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open(temp.c_str(), SFM_WRITE, &info);
    if (!file) return fmt::format("cannot write {}: {}", path.string(), sf_strerror(nullptr));
    // libsndfile takes the quality only before the first samples are written.
    sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    const size_t frames = left.size();
    const size_t chunk = 8192;
    std::vector<float> buffer(chunk * size_t(info.channels));
    bool ok = true;
    for (size_t at = 0; at < frames && ok; at += chunk) {
        const size_t n = std::min(chunk, frames - at);
        for (size_t i = 0; i < n; ++i) {
            if (info.channels == 1) {
                buffer[i] = left[at + i];
            } else {
                buffer[2 * i] = left[at + i];
                buffer[2 * i + 1] = right[at + i];
            }
        }
        ok = sf_writef_float(file, buffer.data(), sf_count_t(n)) == sf_count_t(n);
    }
    std::string error = ok ? "" : fmt::format("cannot write {}: {}", path.string(), sf_strerror(file));
    // Closing flushes the encoder, so it can fail after good writes; an earlier error text is kept
    // because it names the first cause.
    if (sf_close(file) != 0 && error.empty()) error = fmt::format("cannot finish {}", path.string());
    if (error.empty()) {
        std::filesystem::rename(temp, path, ec);
        if (ec) error = fmt::format("cannot move {} into place: {}", path.string(), ec.message());
    }
    if (!error.empty()) std::filesystem::remove(temp, ec);
    return error;
}

namespace {

std::optional<AudioData> Open(const std::filesystem::path& path, std::string& error, bool decode) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "file is missing";
        return std::nullopt;
    }
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        error = fmt::format("not readable audio ({})", sf_strerror(nullptr));
        return std::nullopt;
    }
    AudioData data;
    data.sampleRate = info.samplerate;
    data.channels = info.channels;
    data.frames = info.frames;
    if (decode) {
        data.samples.resize(size_t(info.frames) * size_t(info.channels));
        const sf_count_t got = sf_readf_float(file, data.samples.data(), info.frames);
        // A short decode drops the data, so callers never get a buffer padded with zeros.
        if (got != info.frames) {
            error = fmt::format("audio ends early ({} of {} frames decode)", got, info.frames);
            sf_close(file);
            return std::nullopt;
        }
    }
    sf_close(file);
    if (data.sampleRate <= 0 || data.channels <= 0 || data.frames <= 0) {
        error = "audio holds no samples";
        return std::nullopt;
    }
    return data;
}

}  // namespace

std::optional<AudioData> AudioFile::Read(const std::filesystem::path& path, std::string& error) {
    return Open(path, error, true);
}

std::optional<AudioData> AudioFile::Probe(const std::filesystem::path& path, std::string& error) {
    return Open(path, error, false);
}

AudioStats AudioFile::Stats(const AudioData& data) {
    AudioStats stats;
    stats.seconds = data.Seconds();
    double peak = 0, sum = 0;
    for (float s : data.samples) {
        peak = std::max(peak, double(std::fabs(s)));
        sum += double(s) * s;
    }
    const double rms = data.samples.empty() ? 0 : std::sqrt(sum / double(data.samples.size()));
    // Full scale is 0 dB, so a peak of 0.5 gives about -6.02. Silence takes the floor because
    // log10(0) is minus infinity.
    stats.peakDb = peak > 0 ? 20 * std::log10(peak) : -240;
    stats.rmsDb = rms > 0 ? 20 * std::log10(rms) : -240;
    return stats;
}

}  // namespace Kestrel::Songsmith
