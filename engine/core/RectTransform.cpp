/*
 * Derives a UI rectangle from its parent's rectangle, its anchors, pivot and size, and keeps the
 * result until a shape changes. The setters return early on an equal value; otherwise Changed
 * advances a generation shared by every RectTransform when size or shape is affected, and tells
 * the game object which kind of layout change took place. rect() compares its own stored
 * generation with the shared one and, when they differ, recomputes through ParentRect, which
 * climbs the ancestors recursively. Positions are not kept: localPosition works them out on each
 * call.
 */
#include "engine/core/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Engine {

// With no parent, or a parent without a RectTransform, the anchors have nothing to scale, so the
// size comes from sizeDelta alone.
Rect RectTransform::ParentRect() const {
    const GameObject* go = gameObject();
    const GameObject* p = go ? go->parent() : nullptr;
    if (RectTransform* rt = p ? p->rectTransform() : nullptr) return rt->rect();
    return {};
}

void RectTransform::Changed(bool sizeOrShape) const {
    // The generation moves first, so a rect() read during the invalidation below cannot return the
    // old rectangle.
    if (sizeOrShape) ShapesChanged();
    if (const GameObject* go = gameObject())
        go->InvalidateLayout(sizeOrShape ? GameObject::LayoutChange::Size
                                         : GameObject::LayoutChange::Position);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (anchorMin_ == min && anchorMax_ == max) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Changed(true);
}

void RectTransform::SetPivot(Vector2 v) {
    if (pivot_ == v) return;
    pivot_ = v;
    Changed(true);  // the children's places follow the pivot
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (anchoredPosition_ == v) return;
    anchoredPosition_ = v;
    Changed(false);
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (sizeDelta_ == v) return;
    sizeDelta_ = v;
    Changed(true);
}

Rect RectTransform::rect() const {
    const uint64_t now = shapeGeneration_.load(std::memory_order_relaxed);
    if (keptAt_ == now) return keptRect_;
    Rect pr = ParentRect();
    // A parent 800 wide, anchors 0.25 to 0.75 and a sizeDelta of 20 give 800 * 0.5 + 20 = 420; a
    // pivot of 0.5 then puts x at -210.
    float w = pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    keptRect_ = {-pivot_.x * w, -pivot_.y * h, w, h};
    keptAt_ = now;
    return keptRect_;
}

Vector3 RectTransform::localPosition() const {
    Rect pr = ParentRect();
    float rx = pr.x + pr.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x);
    float ry = pr.y + pr.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y);
    return {rx + anchoredPosition_.x, ry + anchoredPosition_.y, localPosition_.z};
}

// Inverts localPosition: subtracting the same anchor reference leaves the anchored position that
// yields p.
void RectTransform::SetLocalPosition(Vector3 p) {
    Rect pr = ParentRect();
    float rx = pr.x + pr.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x);
    float ry = pr.y + pr.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y);
    SetAnchoredPosition({p.x - rx, p.y - ry});
    localPosition_.z = p.z;
}

void RectTransform::Place(Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    SetAnchors(anchor, anchor);
    SetPivot(pivot);
    SetAnchoredPosition(position);
    SetSizeDelta(size);
}

void RectTransform::Stretch(float left, float top, float right, float bottom) {
    SetAnchors({0, 0}, {1, 1});
    SetPivot({0.5f, 0.5f});
    // Margins of 10 left and 30 right in a centred parent 800 wide give a width of 760 and a shift
    // of -10, so the edges land at -390 and 370.
    SetSizeDelta({-(left + right), -(top + bottom)});
    SetAnchoredPosition({(left - right) / 2, (top - bottom) / 2});
}

Rect RectTransform::WorldRect() const {
    Rect r = rect();
    Affine2D m = WorldMatrix();
    // Rotation or a negative scale can make any corner the extreme one, so all four are mapped.
    Vector2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                          m.Apply({r.x + r.width, r.y + r.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (auto& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    // Testing in local space follows a rotated rectangle exactly, unlike its WorldRect bounds.
    // Points on the edges count as inside.
    Vector2 local = WorldToLocal(world);
    Rect r = rect();
    return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

Vector2 RectTransform::offsetMin() const {
    Rect r = rect();
    Vector3 lp = localPosition();
    Rect pr = ParentRect();
    Vector2 anchorCorner{pr.x + pr.width * anchorMin_.x, pr.y + pr.height * anchorMin_.y};
    return Vector2{lp.x + r.x, lp.y + r.y} - anchorCorner;
}

Vector2 RectTransform::offsetMax() const {
    Rect r = rect();
    Vector3 lp = localPosition();
    Rect pr = ParentRect();
    Vector2 anchorCorner{pr.x + pr.width * anchorMax_.x, pr.y + pr.height * anchorMax_.y};
    return Vector2{lp.x + r.x + r.width, lp.y + r.y + r.height} - anchorCorner;
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // The delta must be taken before either setter runs, since offsetMin depends on both values.
    // With pivot 0.25 and a delta of 10, the width shrinks by 10 and the pivot moves 7.5, so the
    // min edge moves 10 and the max edge stays.
    Vector2 delta = v - offsetMin();
    SetSizeDelta(sizeDelta_ - delta);
    SetAnchoredPosition(anchoredPosition_ + Vector2::Scale(delta, Vector2{1 - pivot_.x, 1 - pivot_.y}));
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 delta = v - offsetMax();
    SetSizeDelta(sizeDelta_ + delta);
    SetAnchoredPosition(anchoredPosition_ + Vector2::Scale(delta, pivot_));
}

}  // namespace Engine
