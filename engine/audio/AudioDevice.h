#pragma once
// Where the mixer's output goes: a real sound card, or nowhere (headless) at the frame clock's pace.
#include <cstdint>

namespace Engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual const char* kind() const = 0;
    // Called by the frame loop with the real time the frame took; a device that has its own clock
    // ignores it.
    virtual void AdvanceNanoseconds(int64_t ns) = 0;
    virtual void Close() = 0;
    // True when the device mixes exactly what the frame clock says passed (headless): the frame
    // clock is then the sound's clock, and nothing needs locking to it.
    virtual bool FollowsFrameClock() const { return false; }
    // Frames between a buffer being handed over and its first frame being heard: the device
    // buffer plus whatever the driver adds and tells us of.
    virtual int64_t OutputLatencyFrames() const { return 0; }
    // Frames the device takes per callback (0: it has no callbacks).
    virtual int BufferFrames() const { return 0; }
};

}  // namespace Engine
