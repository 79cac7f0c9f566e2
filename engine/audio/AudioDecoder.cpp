/*
 * Brings sound files, bytes in memory and raw sample buffers into the mixer's format, and reads a
 * file's length without decoding it. Both entry points for files and both for bytes only open a
 * handle; ProbeOpened or DecodeOpened then does the shared work and closes it. Decoding collects
 * the raw samples block by block and, unless they already fit, passes them to ToMixerFormat, which
 * folds to stereo first and resamples second. Nothing is shared between calls, and failures come
 * back in the result's error text.
 */
#include "engine/audio/AudioDecoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/audio/MemorySoundFile.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Resampler.h"

namespace Engine {
namespace {

constexpr int kOut = Mixer::kSampleRate;

// Interleaved input folded to stereo at the input rate.
std::vector<float> ToStereo(const float* in, int64_t frames, int channels) {
    std::vector<float> out(size_t(frames) * 2);
    for (int64_t i = 0; i < frames; ++i) {
        const float* f = in + i * channels;
        // Mono feeds both sides at full level. Channels past the second are added to both at half
        // level with no scaling afterwards: six channels all at 0.2 give 0.2 + 4 * 0.1 = 0.6 per
        // side, so loud input can pass 1.0.
        float l = f[0], r = channels > 1 ? f[1] : f[0];
        for (int c = 2; c < channels; ++c) {
            l += 0.5f * f[c];
            r += 0.5f * f[c];
        }
        out[2 * i] = l;
        out[2 * i + 1] = r;
    }
    return out;
}

std::vector<float> Resample(const std::vector<float>& stereo, int64_t frames, int rate) {
    // The length comes from MixerFrames, so a length worked out from a probe matches what a decode
    // produces.
    const int64_t outFrames = AudioDecoder::MixerFrames(frames, rate);
    std::vector<float> out(size_t(outFrames) * 2);
    Resampler(rate).Run(stereo.data(), 0, frames, frames, 0, outFrames, out.data());
    return out;
}

}  // namespace

int64_t AudioDecoder::MixerFrames(int64_t frames, int frequency) {
    if (frames <= 0 || frequency < 1) return 0;
    // Multiplying before dividing keeps the precision, and the division rounds down: 1000 frames
    // at 48000 Hz give 918, not 918.75.
    return frequency == kOut ? frames : frames * kOut / frequency;
}

std::vector<float> AudioDecoder::ToMixerFormat(const float* samples, int64_t frames, int channels,
                                               int frequency) {
    if (frames <= 0 || channels < 1 || frequency < 1) return {};
    std::vector<float> stereo = ToStereo(samples, frames, channels);
    if (frequency == kOut) return stereo;
    return Resample(stereo, frames, frequency);
}

namespace {

// The file at `path` opened for reading, or null with `error` set.
SNDFILE* OpenSoundFile(const std::string& path, SF_INFO& info, std::string& error) {
    // With an error code passed in, the filesystem checks report trouble by returning false
    // instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = std::filesystem::exists(path, ec) ? "not a regular file" : "file not found";
        return nullptr;
    }
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    // No handle exists after a failed open, so the reason is asked for with null.
    if (!file) error = sf_strerror(nullptr);
    return file;
}

}  // namespace

namespace {

AudioDecoder::Probe ProbeOpened(SNDFILE* file, const SF_INFO& info) {
    AudioDecoder::Probe probe;
    sf_close(file);
    probe.opened = true;
    probe.channels = info.channels;
    probe.frequency = info.samplerate;
    // libsndfile answers SF_COUNT_MAX frames when it cannot find where the stream ends.
    if (info.samplerate > 0 && info.frames >= 0 && info.frames < (int64_t(1) << 40)) {
        // A file of zero frames reports frames = 0 but leaves seconds unset, so callers must test
        // the two separately.
        probe.frames = info.frames;
        if (info.frames > 0) probe.seconds = double(info.frames) / info.samplerate;
    }
    return probe;
}

}  // namespace

AudioDecoder::Probe AudioDecoder::ProbeFile(const std::string& path) {
    SF_INFO info{};
    std::string error;
    SNDFILE* file = OpenSoundFile(path, info, error);
    if (!file) {
        Probe probe;
        probe.error = error;
        return probe;
    }
    return ProbeOpened(file, info);
}

AudioDecoder::Probe AudioDecoder::ProbeBytes(std::string_view bytes) {
    MemorySoundFile source{bytes};
    SF_INFO info{};
    SNDFILE* file = source.Open(info);
    if (!file) {
        Probe probe;
        probe.error = sf_strerror(nullptr);
        return probe;
    }
    return ProbeOpened(file, info);
}

namespace {

// Decodes all of an open file and closes it.
AudioDecoder::Result DecodeOpened(SNDFILE* file, const SF_INFO& info, const std::atomic<bool>* cancel) {
    AudioDecoder::Result r;
    if (info.channels < 1 || info.samplerate < 1) {
        sf_close(file);
        r.error = "no channels or no sample rate in the header";
        return r;
    }
    r.channels = info.channels;
    r.frequency = info.samplerate;
    std::vector<float> raw;
    // The header's count is only a hint: an unknown or absurd one would ask for a huge allocation,
    // so the vector then simply grows as blocks arrive.
    if (info.frames > 0 && info.frames < (int64_t(1) << 31)) raw.reserve(size_t(info.frames) * info.channels);
    constexpr sf_count_t kBlock = 16384;
    std::vector<float> block(size_t(kBlock) * info.channels);
    while (true) {
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            sf_close(file);
            r.error = "cancelled";
            return r;
        }
        // The count is in frames, not samples, hence the multiplication by channels below; the
        // last block is usually short and only its filled part is copied.
        sf_count_t n = sf_readf_float(file, block.data(), kBlock);
        if (n <= 0) break;
        raw.insert(raw.end(), block.begin(), block.begin() + ptrdiff_t(n * info.channels));
    }
    // The error has to be fetched while the handle is still open. It decides nothing yet: with no
    // frames it is the failure, with some it becomes a warning.
    int err = sf_error(file);
    std::string errText = err ? sf_error_number(err) : "";
    sf_close(file);
    int64_t frames = int64_t(raw.size()) / info.channels;
    if (frames == 0) {
        r.error = err ? errText : "no audio frames";
        return r;
    }
    // A damaged tail keeps what decoded before it; the caller logs the warning.
    if (err) r.error = "decoding stopped early: " + errText;
    // Already the mixer's format (every song track): kept as read, with no second copy.
    if (info.channels == Mixer::kChannels && info.samplerate == kOut)
        r.data.samples = std::move(raw);
    else
        r.data.samples = AudioDecoder::ToMixerFormat(raw.data(), frames, info.channels, info.samplerate);
    r.ok = true;
    return r;
}

}  // namespace

AudioDecoder::Result AudioDecoder::DecodeFile(const std::string& path, const std::atomic<bool>* cancel) {
    SF_INFO info{};
    Result r;
    SNDFILE* file = OpenSoundFile(path, info, r.error);
    if (!file) return r;
    return DecodeOpened(file, info, cancel);
}

AudioDecoder::Result AudioDecoder::DecodeBytes(std::string_view bytes, const std::atomic<bool>* cancel) {
    // Declared here so that it outlives the handle, which DecodeOpened closes before returning.
    MemorySoundFile source{bytes};
    SF_INFO info{};
    SNDFILE* file = source.Open(info);
    if (!file) {
        Result r;
        r.error = sf_strerror(nullptr);
        return r;
    }
    return DecodeOpened(file, info, cancel);
}

}  // namespace Engine
