#pragma once
// How a looping tween starts its next cycle.
#include <cstdint>

namespace Engine {

enum class LoopType : uint8_t {
    Restart,      // jump back to the start value
    Yoyo,         // play backwards, then forwards again
    Incremental,  // each cycle continues from where the previous ended (sequences restart)
};

}  // namespace Engine
