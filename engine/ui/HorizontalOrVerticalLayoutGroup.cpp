/*
 * Places children one after another along a main axis and aligns each on the cross axis, so the
 * same code serves rows and columns. CalculatePreferredSize adds the children up along the main
 * axis and takes the largest across it. SetLayout works from the actual rectangle in two passes:
 * the first totals the children to find the spare room, the second places them with a running
 * position.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine::UI {

namespace {
// Returns a reference so results can be written by axis number; AxisOf takes a copy and so also
// reads temporaries and constants.
float& Axis(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float AxisOf(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

bool HorizontalOrVerticalLayoutGroup::SettingsChanged() {
    return settings_.Changed({padding.left, padding.right, padding.top, padding.bottom, float(childAlignment),
                              spacing, float(childControlWidth), float(childControlHeight),
                              float(childForceExpandWidth), float(childForceExpandHeight)});
}

Vector2 HorizontalOrVerticalLayoutGroup::CalculatePreferredSize() {
    const auto& children = LayoutChildren();
    const int main = axis_, cross = 1 - axis_;
    const bool controlMain = main == 0 ? childControlWidth : childControlHeight;
    const bool controlCross = cross == 0 ? childControlWidth : childControlHeight;
    float sumMain = 0, maxCross = 0;
    for (RectTransform* child : children) {
        GameObject* go = child->gameObject();
        Vector2 pref = LayoutRebuilder::PreferredSize(go), cur = LayoutRebuilder::CurrentSize(go);
        sumMain += controlMain ? AxisOf(pref, main) : AxisOf(cur, main);
        maxCross = std::max(maxCross, controlCross ? AxisOf(pref, cross) : AxisOf(cur, cross));
    }
    // The check matters because size() is unsigned: with no children, size() - 1 would wrap to a
    // huge number.
    if (!children.empty()) sumMain += spacing * static_cast<float>(children.size() - 1);
    Vector2 size;
    Axis(size, main) = sumMain + (main == 0 ? padding.horizontal() : padding.vertical());
    Axis(size, cross) = maxCross + (cross == 0 ? padding.horizontal() : padding.vertical());
    return size;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const auto& children = LayoutChildren();
    if (children.empty()) return;
    const int main = axis_, cross = 1 - axis_;
    const bool controlMain = main == 0 ? childControlWidth : childControlHeight;
    const bool controlCross = cross == 0 ? childControlWidth : childControlHeight;
    const bool expandMain = main == 0 ? childForceExpandWidth : childForceExpandHeight;
    const bool expandCross = cross == 0 ? childForceExpandWidth : childForceExpandHeight;
    Rect r = rt->rect();
    Vector2 avail{r.width - padding.horizontal(), r.height - padding.vertical()};
    Vector2 start{padding.left, padding.top};
    Vector2 align{AnchorX(childAlignment), AnchorY(childAlignment)};
    const float n = static_cast<float>(children.size());

    float total = spacing * (n - 1);
    for (RectTransform* child : children) {
        GameObject* go = child->gameObject();
        total += controlMain ? AxisOf(LayoutRebuilder::PreferredSize(go), main)
                             : AxisOf(LayoutRebuilder::CurrentSize(go), main);
    }
    float surplus = AxisOf(avail, main) - total;
    // Only children whose main size is controlled grow, by equal shares whatever their size: 300
    // of room for two children totalling 200 adds 50 to each. When room is short nothing shrinks,
    // and the children run past the end.
    float grow = (expandMain && controlMain && surplus > 0) ? surplus / n : 0;
    // Spare room that growth has not used shifts the whole run by the alignment; otherwise the run
    // starts at the padding.
    float pos = AxisOf(start, main) + ((surplus > 0 && grow == 0) ? surplus * AxisOf(align, main) : 0);

    for (RectTransform* child : children) {
        GameObject* go = child->gameObject();
        Vector2 pref = LayoutRebuilder::PreferredSize(go), cur = LayoutRebuilder::CurrentSize(go);
        float mainSize = (controlMain ? AxisOf(pref, main) : AxisOf(cur, main)) + grow;
        float crossAvail = AxisOf(avail, cross);
        // A child that is not controlled keeps its cross size even if it overflows. A controlled
        // one fills the room when expanding, or else takes its preferred size up to that room.
        float crossSize = !controlCross
                              ? AxisOf(cur, cross)
                              : (expandCross ? crossAvail : std::min(AxisOf(pref, cross), crossAvail));
        float crossPos = AxisOf(start, cross) + (crossAvail - crossSize) * AxisOf(align, cross);
        Vector2 at, size;
        Axis(at, main) = pos;
        Axis(at, cross) = crossPos;
        Axis(size, main) = mainSize;
        Axis(size, cross) = crossSize;
        // The two flags go in as width then height, so a column passes its cross flag first.
        SetChildRect(child, at.x, at.y, size.x, size.y, main == 0 ? controlMain : controlCross,
                     main == 1 ? controlMain : controlCross);
        pos += mainSize + spacing;
    }
}

}  // namespace Engine::UI
