#pragma once
// Colours of the battle: the lane colours and the rating colours of the art direction.
#include "engine/core/Math.h"

namespace Kestrel::LanePalette {

inline Engine::Color Lane(int lane) {
    switch (lane & 3) {
        case 0:
            return Engine::Color::Hex(0xFFB020);  // amber
        case 1:
            return Engine::Color::Hex(0x20C9B0);  // teal
        case 2:
            return Engine::Color::Hex(0x9B6BFF);  // violet
        default:
            return Engine::Color::Hex(0xFF4F8B);  // rose
    }
}
inline Engine::Color Outline() {
    return Engine::Color::Hex(0x0B0818);
}
inline Engine::Color Rating(int idx) {
    switch (idx) {
        case 0:
            return Engine::Color::Hex(0x7CFF6B);  // perfect
        case 1:
            return Engine::Color::Hex(0x4DD2FF);  // good
        default:
            return Engine::Color::Hex(0xFFD84D);  // not bad
    }
}
inline constexpr float OPPONENT_ALPHA = 0.45f;
inline constexpr float TRAIL_ALPHA = 0.6f;

}  // namespace Kestrel::LanePalette
