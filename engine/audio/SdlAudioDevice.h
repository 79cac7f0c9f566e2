#pragma once
// The sound card, through SDL2: the device callback pulls each buffer from the mixer on SDL's
// audio thread. SDL converts from our 44.1 kHz stereo float if the hardware wants otherwise.
#include <cstdint>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace Engine {

class Mixer;

class SdlAudioDevice final : public AudioDevice {
public:
    explicit SdlAudioDevice(Mixer& mixer);
    ~SdlAudioDevice() override;

    const char* kind() const override { return "sdl"; }
    // Opens the default output (or the named one) and starts pulling. False, with the reason
    // logged, when there is no usable device; the caller falls back to the null device.
    bool Open(int bufferFrames = 512, const std::string& deviceName = {});
    void AdvanceNanoseconds(int64_t) override {}
    void Close() override;
    // SDL2 tells of no latency beyond its buffer; what the system's mixer adds is the player's
    // audio offset to find.
    int64_t OutputLatencyFrames() const override { return bufferFrames_; }
    int BufferFrames() const override { return bufferFrames_; }
    bool isOpen() const { return device_ != 0; }
    int bufferFrames() const { return bufferFrames_; }

private:
    static void Callback(void* self, uint8_t* stream, int bytes);

    Mixer& mixer_;
    uint32_t device_ = 0;
    int bufferFrames_ = 0;
    bool ownsSubsystem_ = false;
};

}  // namespace Engine
