#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Mixer.h"

namespace Engine {

namespace {
constexpr int kBlock = 1024;
}

NullAudioDevice::NullAudioDevice(Mixer& mixer) : mixer_(mixer), buffer_(size_t(kBlock) * Mixer::kChannels) {
    // Mixed off the frame clock, faster than real time: a long track's frames are waited for.
    mixer_.SetWaitForStreams(true);
}

NullAudioDevice::~NullAudioDevice() {
    Close();
}

bool NullAudioDevice::OpenWavOutput(const std::string& path, WavFileWriter::Format format) {
    return wav_.Open(path, format);
}

void NullAudioDevice::AdvanceNanoseconds(int64_t ns) {
    if (ns <= 0) return;
    elapsedNs_ += ns;
    int64_t target = int64_t(__int128(elapsedNs_) * Mixer::kSampleRate / 1'000'000'000);
    RenderFrames(target - rendered_);
}

void NullAudioDevice::Advance(double seconds) {
    if (!(seconds > 0)) return;
    double ns = seconds * 1e9 + fractionNs_;
    // A picosecond of bias: 1/60 or 1/144 in binary is a hair short, and without it a whole
    // second of such steps would end one nanosecond, and so one sample, early.
    int64_t whole = int64_t(std::floor(ns + 1e-3));
    fractionNs_ = ns - double(whole);
    AdvanceNanoseconds(whole);
}

void NullAudioDevice::RenderFrames(int64_t frames) {
    while (frames > 0) {
        int n = int(std::min<int64_t>(frames, kBlock));
        const bool wrote = mixer_.Render(buffer_.data(), n, 0, n <= silentFrames_);
        silentFrames_ = wrote ? 0 : std::max(silentFrames_, n);
        wav_.Write(buffer_.data(), n);
        rendered_ += n;
        frames -= n;
    }
}

void NullAudioDevice::Close() {
    wav_.Close();
}

}  // namespace Engine
