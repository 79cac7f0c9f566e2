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
};

}  // namespace Engine
