#pragma once
// How a rotation tween reaches its target angles.
#include <cstdint>

namespace Engine {

enum class RotateMode : uint8_t {
    Fast,           // the shortest way, never more than 180 degrees per axis
    FastBeyond360,  // literally from the current angles to the given ones (whole turns included)
};

}  // namespace Engine
