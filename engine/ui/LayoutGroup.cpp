/*
 * Shared groundwork for layout groups: picking the children to lay out, writing one child's
 * rectangle, and being polled for changed settings from OnEnable to OnDisable.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine::UI {

RectTransform* LayoutGroup::rectTransform() const {
    return gameObject()->rectTransform();
}

bool LayoutGroup::SettingsChanged() {
    return settings_.Changed(
        {padding.left, padding.right, padding.top, padding.bottom, float(childAlignment)});
}

void LayoutGroup::OnEnable() {
    LayoutRebuilder::Track(this);
}
void LayoutGroup::OnDisable() {
    LayoutRebuilder::Untrack(this);
}

// The result refers to children_, which the next call clears and refills.
const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() {
    children_.clear();
    for (auto& child : gameObject()->children()) {
        if (!child->activeSelf()) continue;
        RectTransform* rt = child->rectTransform();
        if (!rt) continue;
        auto* element = child->GetComponent<LayoutElement>();
        // A disabled LayoutElement does not take its child out.
        if (element && element->enabled() && element->ignoreLayout) continue;
        children_.push_back(rt);
    }
    return children_;
}

void LayoutGroup::SetChildRect(RectTransform* child, float x, float y, float width, float height,
                               bool setWidth, bool setHeight) {
    // Read before the anchors change, so a kept axis keeps the size it had under the old ones.
    Rect current = child->rect();
    float w = setWidth ? width : current.width;
    float h = setHeight ? height : current.height;
    child->SetAnchors({0, 0}, {0, 0});
    child->SetSizeDelta({w, h});
    Vector2 pivot = child->pivot();
    // The anchored position places the pivot, not the corner: x 10, pivot 0.5 and width 100 give
    // 60.
    child->SetAnchoredPosition({x + pivot.x * w, y + pivot.y * h});
}

}  // namespace Engine::UI
