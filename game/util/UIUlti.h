#pragma once
// Pointer and layout helpers for screens.
#include "engine/core/Math.h"

namespace Engine {
class Input;
class RectTransform;
}  // namespace Engine

namespace Kestrel::Utilities {

class UIUlti {
public:
    // Whether the mouse, or else the first finger down, is over a UI object of the current event
    // system. Fingers come from `input`, or from the running scenes' input when it is null.
    static bool IsPointerOverUIObject(const Engine::Input* input = nullptr);
    // Resizes the rectangle about its pivot.
    static void SetSize(Engine::RectTransform* rectTransform, Engine::Vector2 newSize);
};

}  // namespace Kestrel::Utilities
