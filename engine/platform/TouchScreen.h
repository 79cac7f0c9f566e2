#pragma once
// Whether the player's own input is a touch screen (a phone's browser), so what the game shows
// names taps rather than keys. The desktop build answers no: a touch screen there sits beside a
// keyboard.
#include <optional>

namespace Engine {

class TouchScreen {
public:
    static bool IsPrimaryInput();
    // Tests set the answer (nothing: the platform's again).
    static void SetOverride(std::optional<bool> touch);
};

}  // namespace Engine
