/*
 * Fades a full-screen overlay in or out and switches a list of objects on or off. One stored tween
 * holds the running fade, so each new fade replaces the last, and the overlay's object is
 * deactivated only when a fade-out completes.
 */
#include "game/flow/UIController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Kestrel::UI {

void UIController::OpenLoading(bool isLoading, float timeFade) {
    // Only one fade at a time: a newer fade-in must never be undone by an older fade-out.
    loadingTween.Kill(false);
    if (!loading) return;
    Engine::UI::CanvasGroup* group = loading;
    auto getter = [group] { return group->alpha; };
    auto setter = [group](float a) { group->alpha = a; };
    if (isLoading) {
        group->gameObject()->SetActive(true);
        group->alpha = 0;
        loadingTween = Engine::Tween::To(getter, setter, 1.0f, timeFade).SetUpdate(true).SetTarget(group);
    } else {
        // Starts from full cover even if a fade-in was cut short, so an alpha of 0.4 jumps to 1
        // first.
        group->alpha = 1;
        loadingTween = Engine::Tween::To(getter, setter, 0.0f, timeFade)
                           .SetUpdate(true)
                           .SetTarget(group)
                           .OnComplete([group, isLoading] { group->gameObject()->SetActive(isLoading); });
    }
}

// The state goes straight to SetActive, so false is what hides the objects; empty references are
// skipped.
void UIController::SetDisableWhenPlayGame(bool state) {
    for (auto& object : disableWhenPlayGame)
        if (object) object->SetActive(state);
}

float UIController::loadingAlpha() const {
    return loading ? loading->alpha : 0;
}

bool UIController::loadingActive() const {
    return loading && loading->gameObject()->activeInHierarchy();
}

}  // namespace Kestrel::UI
