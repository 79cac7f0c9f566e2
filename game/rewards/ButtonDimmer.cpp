#include "game/rewards/ButtonDimmer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace Kestrel::Rewards {

ButtonDimmer* ButtonDimmer::Attach(Engine::UI::Button* button) {
    if (!button) return nullptr;
    auto* dimmer = button->gameObject()->AddComponent<ButtonDimmer>();
    dimmer->button = button;
    dimmer->group = button->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    // The group carries the alpha; the tint only takes the colour out.
    button->colors.disabledColor = Engine::Color(0.7f, 0.7f, 0.76f, 1);
    return dimmer;
}

void ButtonDimmer::LateUpdate() {
    if (button && group) group->alpha = button->interactable() ? 1.0f : disabledAlpha;
}

}  // namespace Kestrel::Rewards
