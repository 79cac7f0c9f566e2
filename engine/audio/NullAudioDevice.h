#pragma once
// The headless output: mixes exactly as many frames as the frame clock says passed, and can keep
// them in a WAV file (`--audio-out`). Time is counted in whole nanoseconds from the start, so the
// frames mixed after any run of frames is floor(elapsed * 44100 / 1e9), with no drift.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/WavFileWriter.h"

namespace Engine {

class Mixer;

class NullAudioDevice final : public AudioDevice {
public:
    explicit NullAudioDevice(Mixer& mixer);
    ~NullAudioDevice() override;

    const char* kind() const override { return "null"; }
    // Starts keeping the output in `path`. False (logged) when the file cannot be created.
    bool OpenWavOutput(const std::string& path, WavFileWriter::Format format = WavFileWriter::Format::Pcm16);

    void AdvanceNanoseconds(int64_t ns) override;
    bool FollowsFrameClock() const override { return true; }
    // The same for seconds as a double; sub-nanosecond remainders carry over to the next call.
    void Advance(double seconds);
    // Exactly `frames` frames (tests).
    void RenderFrames(int64_t frames);

    int64_t elapsedNanoseconds() const { return elapsedNs_; }
    int64_t framesRendered() const { return rendered_; }
    void Close() override;

private:
    Mixer& mixer_;
    WavFileWriter wav_;
    int64_t elapsedNs_ = 0;
    double fractionNs_ = 0;
    int64_t rendered_ = 0;
    std::vector<float> buffer_;
    int silentFrames_ = 0;  // leading frames of buffer_ known to be silence, so not cleared again
};

}  // namespace Engine
