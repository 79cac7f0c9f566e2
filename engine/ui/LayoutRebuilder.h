#pragma once
// Runs layout over a subtree, top down: size fitters first, then layout groups placing their
// children, then the children's own subtrees. It also keeps the layout components that are on, so
// that Version() can tell whether anything layout reads changed: what goes through setters
// (rectangles, children, activation, texts) counts at once (LayoutInvalidation); the components'
// public settings and the preferred sizes of the graphics layout read are compared on each call.
#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {
class Behaviour;
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Engine::UI {

class LayoutRebuilder {
public:
    static void Rebuild(RectTransform* root);
    // Twice, so sizes that depend on widths set in the same pass settle at once.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // What a layout group uses for a child it sizes: LayoutElement, else its own layout group, else
    // its graphic's preferred size, else its current size (per axis).
    static Vector2 PreferredSize(GameObject* object);
    static Vector2 CurrentSize(GameObject* object);

    // Goes up whenever something layout reads may have changed; a pass laid out at one version
    // need not run again until it moves.
    static uint64_t Version();
    // Layout groups, size fitters and layout elements that are on (they call these themselves).
    static void Track(Behaviour* component);
    static void Untrack(Behaviour* component);
};

}  // namespace Engine::UI
