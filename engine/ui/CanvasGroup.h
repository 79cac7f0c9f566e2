#pragma once
// Fades and locks a whole subtree: alpha multiplies through every group above a graphic (up to a
// group that ignores its parents), `interactable` off makes buttons below ignore pointers, and
// `blocksRaycasts` off lets pointers pass through to what lies behind.
#include "engine/core/Behaviour.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

class CanvasGroup final : public Behaviour {
public:
    KESTREL_COMPONENT_KIND(CanvasGroup, CanvasGroup);
    CanvasGroup() { AddKind(kKind); }

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // Combines this group into the state inherited from above.
    State Apply(const State& parent) const;
    // The combined state of every enabled group on `object` and above it.
    static State Resolve(const GameObject* object);
    // The same for the groups strictly above `object`.
    static State ResolveAbove(const GameObject* object);
};

}  // namespace Engine::UI
