#include "engine/audio/TimeStretch.h"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>

#if KESTREL_HAVE_RUBBERBAND
#include <rubberband/RubberBandStretcher.h>
#endif

namespace Engine {

bool TimeStretch::Available() {
    return KESTREL_HAVE_RUBBERBAND != 0;
}

#if KESTREL_HAVE_RUBBERBAND
namespace {
constexpr size_t kBlock = 8192;

// Hands the interleaved `samples` to `feed` block by block, split into their channels, with
// whether the block is the last; false when `cancelled` said so between blocks.
template <typename Feed>
bool FeedBlocks(const std::vector<float>& samples, int channels, const std::function<bool()>& cancelled,
                Feed feed) {
    const size_t width = static_cast<size_t>(channels);
    const size_t frames = samples.size() / width;
    std::vector<std::vector<float>> planes(width);
    std::vector<const float*> pointers(width);
    for (size_t first = 0; first < frames; first += kBlock) {
        if (cancelled && cancelled()) return false;
        const size_t count = std::min(kBlock, frames - first);
        for (size_t c = 0; c < width; ++c) {
            planes[c].resize(count);
            for (size_t i = 0; i < count; ++i) planes[c][i] = samples[(first + i) * width + c];
            pointers[c] = planes[c].data();
        }
        feed(pointers.data(), count, first + count >= frames);
    }
    return true;
}
}  // namespace
#endif

int64_t TimeStretch::StretchedFrames(int64_t frames, double rate) {
    return int64_t(double(frames) / rate + 0.5);
}

TimeStretch::Result TimeStretch::Stretch(const std::vector<float>& samples, int channels, int sampleRate,
                                         double rate, const std::function<bool()>& cancelled) {
    Result result;
    if (channels < 1 || sampleRate < 1 || !(rate > 0)) {
        result.error = fmt::format("cannot stretch {} channels at {} Hz by {}", channels, sampleRate, rate);
        return result;
    }
    if (rate == 1.0) {
        result.ok = true;
        result.samples = samples;
        return result;
    }
#if KESTREL_HAVE_RUBBERBAND
    using RubberBand::RubberBandStretcher;
    const size_t frames = samples.size() / size_t(channels);
    // Offline and on one thread: the whole signal is studied first, which keeps the timing linear,
    // and the worker stays one thread. The finer engine keeps a steady tone's pitch exact and a
    // click within 3 ms of its place (the faster one drifts by 2 % and smears clicks 14 ms early);
    // its short window halves its time (about 4.5 s of one core for a 111 s stereo track here) at
    // no cost to either.
    RubberBandStretcher stretcher(
        size_t(sampleRate), size_t(channels),
        RubberBandStretcher::OptionProcessOffline | RubberBandStretcher::OptionEngineFiner |
            RubberBandStretcher::OptionWindowShort | RubberBandStretcher::OptionThreadingNever,
        1.0 / rate, 1.0);
    stretcher.setExpectedInputDuration(frames);
    stretcher.setMaxProcessSize(kBlock);
    const bool studied =
        FeedBlocks(samples, channels, cancelled,
                   [&](const float* const* in, size_t n, bool last) { stretcher.study(in, n, last); });

    const size_t width = static_cast<size_t>(channels);
    const size_t expected = size_t(StretchedFrames(int64_t(frames), rate));
    result.samples.reserve((expected + kBlock) * width);
    std::vector<std::vector<float>> out(width);
    std::vector<float*> outPointers(width);
    auto drain = [&] {
        for (int available = stretcher.available(); available > 0; available = stretcher.available()) {
            const size_t n = size_t(available);
            for (size_t c = 0; c < width; ++c) {
                out[c].resize(n);
                outPointers[c] = out[c].data();
            }
            const size_t got = stretcher.retrieve(outPointers.data(), n);
            for (size_t i = 0; i < got; ++i)
                for (size_t c = 0; c < width; ++c) result.samples.push_back(out[c][i]);
        }
    };
    const bool processed =
        studied && FeedBlocks(samples, channels, cancelled, [&](const float* const* in, size_t n, bool last) {
            stretcher.process(in, n, last);
            drain();
        });
    if (!processed) {
        result.error = "cancelled";
        result.samples.clear();
        return result;
    }
    drain();
    // The stretcher's last block may run a few frames over or short; the result is exactly as long
    // as the source at the new rate, so positions map back by the rate alone.
    result.samples.resize(expected * size_t(channels), 0.0f);
    result.ok = true;
#else
    (void)cancelled;  // nothing runs long enough to cancel
    result.error = "this build has no time stretcher";
#endif
    return result;
}

}  // namespace Engine
