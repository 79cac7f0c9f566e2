#pragma once
// Dims a whole button (its picture and its caption) while it cannot be pressed, as the art
// direction's disabled look asks; the button's own tint only reaches its picture.
#include "engine/core/Behaviour.h"

namespace Engine::UI {
class Button;
class CanvasGroup;
}  // namespace Engine::UI

namespace Kestrel::Rewards {

class ButtonDimmer final : public Engine::Behaviour {
public:
    Engine::UI::Button* button = nullptr;
    Engine::UI::CanvasGroup* group = nullptr;
    float disabledAlpha = 0.5f;

    // Puts a dimmer (and its canvas group) on the button's object.
    static ButtonDimmer* Attach(Engine::UI::Button* button);

protected:
    void LateUpdate() override;
};

}  // namespace Kestrel::Rewards
