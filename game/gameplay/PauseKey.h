#pragma once
// Escape, as a player at a keyboard expects: in a running battle it presses the pause button,
// on the pause screen Resume, each as a tap would (nothing when the button may not be pressed).
// Nothing while a full-screen advertisement is in front: the game is in the background then.
#include "engine/core/Behaviour.h"

namespace Engine {
class Input;
}

namespace Kestrel::Zik {

class UIGameplayManager;

class PauseKey final : public Engine::Behaviour {
public:
    Engine::Input* input = nullptr;
    UIGameplayManager* screen = nullptr;

    void Pressed();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int subscription_ = 0;
};

}  // namespace Kestrel::Zik
