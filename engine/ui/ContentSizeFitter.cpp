/*
 * Sets the size delta of its own rectangle so that each fitted axis reaches the preferred size,
 * and stays tracked by LayoutRebuilder while enabled.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine::UI {

void ContentSizeFitter::OnEnable() {
    LayoutRebuilder::Track(this);
}
void ContentSizeFitter::OnDisable() {
    LayoutRebuilder::Untrack(this);
}

void ContentSizeFitter::Fit() {
    RectTransform* rt = gameObject()->rectTransform();
    if (!rt || (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained)) return;
    Vector2 pref = LayoutRebuilder::PreferredSize(gameObject());
    Rect r = rt->rect();
    // Width 300 with delta -20 means the anchors supply 320, so a preferred 400 needs delta 80. A
    // negative preferred size leaves its axis alone.
    Vector2 delta = rt->sizeDelta();
    // The part of the size that stretched anchors take from the parent stays theirs.
    if (horizontalFit == FitMode::PreferredSize && pref.x >= 0) delta.x = pref.x - (r.width - delta.x);
    if (verticalFit == FitMode::PreferredSize && pref.y >= 0) delta.y = pref.y - (r.height - delta.y);
    rt->SetSizeDelta(delta);
}

}  // namespace Engine::UI
