#pragma once
// The tints a button gives its graphic in each state; they multiply the graphic's own colour.
// Disabled follows the art direction: dimmed and at 45 % alpha.
#include "engine/core/Math.h"

namespace Engine::UI {

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color(0.96f, 0.96f, 0.96f, 1);
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1);
    Color disabledColor = Color(0.62f, 0.62f, 0.66f, 0.45f);
    float fadeDuration = 0.1f;  // unscaled seconds
};

}  // namespace Engine::UI
