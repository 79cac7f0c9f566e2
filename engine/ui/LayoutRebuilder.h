#pragma once
// Runs layout over a subtree, top down: size fitters first, then layout groups placing their
// children, then the children's own subtrees.
#include "engine/core/Math.h"

namespace Engine {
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
};

}  // namespace Engine::UI
