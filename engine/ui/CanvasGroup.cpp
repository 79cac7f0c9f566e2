/*
 * Combines the canvas groups along an object's ancestor chain into one alpha, interactable and
 * raycast state; Resolve counts the object itself, ResolveAbove starts at its parent.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace Engine::UI {

CanvasGroup::State CanvasGroup::Apply(const State& parent) const {
    if (ignoreParentGroups) return {alpha, interactable, blocksRaycasts};
    // Alpha 0.5 under 0.5 gives 0.25, and a switch that is off above cannot be turned back on
    // here.
    return {parent.alpha * alpha, parent.interactable && interactable,
            parent.blocksRaycasts && blocksRaycasts};
}

namespace {
// Groups are combined from the top down, so collect the chain first (bounded depth, no heap).
CanvasGroup::State ResolveFrom(const GameObject* start) {
    const GameObject* chain[128];
    int n = 0;
    for (const GameObject* g = start; g && n < 128; g = g->parent()) chain[n++] = g;
    CanvasGroup::State state;
    // The chain was filled from the object upward, so it is read backwards; a group that ignores
    // its parents then drops only what came from above it.
    for (int i = n - 1; i >= 0; --i) {
        if (!chain[i]->HasKind(ComponentKind::CanvasGroup)) continue;
        for (auto& c : chain[i]->components()) {
            auto* group = GameObject::As<CanvasGroup>(c.get());
            if (group && group->IsAlive() && group->enabled()) state = group->Apply(state);
        }
    }
    return state;
}
}  // namespace

CanvasGroup::State CanvasGroup::Resolve(const GameObject* object) {
    return ResolveFrom(object);
}

CanvasGroup::State CanvasGroup::ResolveAbove(const GameObject* object) {
    return object ? ResolveFrom(object->parent()) : State{};
}

}  // namespace Engine::UI
