/*
 * Scrolls by writing the content's anchored position, with view and content compared as bounds in
 * the viewport's local space. Drag and wheel events move the content at once; LateUpdate then
 * springs it back, lets it glide or, during a drag, measures its velocity for the release.
 * CalculateOffset supplies the correction that closes a gap at an edge, and
 * SetContentAnchoredPosition is the common way out for every move. Listeners are told from
 * LateUpdate, which compares positions between frames and so also notices moves made by other
 * code.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"

namespace Engine::UI {

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return gameObject()->rectTransform();
}

ScrollRect::Bounds ScrollRect::ViewBounds() {
    RectTransform* v = viewport();
    if (!v) return {};
    Rect r = v->rect();
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return {};
    Rect r = c->rect();
    // Maps content to world and then into the viewport; taking the extremes of all four corners
    // keeps the box right when the content is scaled or rotated.
    Affine2D toView = v->WorldMatrix().Inverse() * c->WorldMatrix();
    Vector2 corners[4] = {toView.Apply({r.x, r.y}), toView.Apply({r.x + r.width, r.y}),
                          toView.Apply({r.x, r.y + r.height}), toView.Apply({r.x + r.width, r.y + r.height})};
    Bounds b{corners[0], corners[0]};
    for (Vector2 p : corners) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view counts as filling it, from its pivot: a short list stays at the top.
    Bounds view = ViewBounds();
    Vector2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float& mn = axis == 0 ? b.min.x : b.min.y;
        float& mx = axis == 0 ? b.max.x : b.max.y;
        float excess = (axis == 0 ? view.size().x : view.size().y) - (mx - mn);
        // With a view 400 high, content 100 high and pivot y 0, the excess of 300 all goes to the
        // max side, so the content rests against the min edge. Bounds at least as large as the
        // view also mean that only one edge per axis can show a gap.
        if (excess > 0) {
            float p = axis == 0 ? pivot.x : pivot.y;
            mn -= excess * p;
            mx += excess * (1 - p);
        }
    }
    return b;
}

// Returns what must be added, after moving by `delta`, to close a gap between content and view.
// For a view from 0 to 100 and content from 0 to 300, a delta of 20 gives -20, and a delta of -250
// leaves the max at 50 and gives 50. Axes that don't scroll give 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds view = ViewBounds(), cb = ContentBounds();
    Vector2 mn = cb.min + delta, mx = cb.max + delta;
    if (horizontal) {
        if (mn.x > view.min.x)
            offset.x = view.min.x - mn.x;
        else if (mx.x < view.max.x)
            offset.x = view.max.x - mx.x;
    }
    if (vertical) {
        if (mn.y > view.min.y)
            offset.y = view.min.y - mn.y;
        else if (mx.y < view.max.y)
            offset.y = view.max.y - mx.y;
    }
    return offset;
}

// Holds an axis that doesn't scroll at its current value, so callers may pass a full position
// without checking the flags.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content();
    if (!c) return;
    Vector2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position == current) return;
    c->SetAnchoredPosition(position);
}

// Turns an overshoot into the smaller distance shown, keeping its sign and staying below viewSize
// however far the finger goes. An overshoot of 200 in a view of 110 gives (1 - 1/2) * 110 = 55.
float ScrollRect::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

Vector2 ScrollRect::LocalCursor(const PointerEventData& data) {
    RectTransform* v = viewport();
    return v ? v->WorldToLocal(data.position) : data.position;
}

// Stops any glide before a drag starts, so old velocity doesn't mix into the new gesture.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!content()) return;
    // From where the finger went down, so the content stays under it past the drag threshold.
    PointerEventData start = data;
    // Changed on a copy, because `data` is the pointer's own record, passed by reference.
    start.position = data.pressPosition;
    pointerStartCursor_ = LocalCursor(start);
    contentStartPosition_ = content()->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !content()) return;
    // Worked out from the drag's start rather than added up per event, so rounding and edge
    // corrections don't accumulate and the content meets the finger again on the way back.
    Vector2 position = contentStartPosition_ + (LocalCursor(data) - pointerStartCursor_);
    Vector2 offset = CalculateOffset(position - content()->anchoredPosition());
    // This puts the content exactly on the bound; the elastic case then lets it out again by the
    // damped amount. Pulled 200 past the min edge of a 110 view, offset is -200 and the content
    // ends 55 past the bound.
    position += offset;
    if (movementType == MovementType::Elastic) {
        Bounds view = ViewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    RectTransform* c = content();
    if (!c) return;
    Vector2 delta = data.scrollDelta;
    // A vertical-only view scrolls with a sideways wheel too, and the other way round: down and
    // right both go on along it (a mouse's wheel turned down goes on along a sideways strip).
    if (vertical && !horizontal && std::abs(delta.x) > std::abs(delta.y)) delta.y = -delta.x;
    if (horizontal && !vertical && std::abs(delta.y) > std::abs(delta.x)) delta.x = -delta.y;
    Vector2 position = c->anchoredPosition();
    position.x -= delta.x * scrollSensitivity;  // wheel right shows more on the right
    position.y += delta.y * scrollSensitivity;  // wheel up moves the content down
    if (movementType != MovementType::Unrestricted)
        position += CalculateOffset(position - c->anchoredPosition());  // a wheel never overshoots
    // The wheel sets a position outright, so a glide left from an earlier drag must not carry on
    // from it.
    velocity_ = {0, 0};
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    Vector2 before = c->anchoredPosition();
    // On the first pass after being enabled there is no earlier position, and a stale one would
    // look like a jump to listeners and to the velocity estimate.
    if (!hasPrev_) prevPosition_ = before, hasPrev_ = true;
    Vector2 offset = CalculateOffset({0, 0});
    // A subclass that settles itself skips the spring and the glide but still gets the velocity
    // estimate and change notices below.
    if (!dragging_ && !SettlesItself() && dt > 0 && (offset != Vector2{0, 0} || velocity_ != Vector2{0, 0})) {
        Vector2 position = before;
        for (int axis = 0; axis < 2; ++axis) {
            float& v = axis == 0 ? velocity_.x : velocity_.y;
            float& p = axis == 0 ? position.x : position.y;
            float off = axis == 0 ? offset.x : offset.y;
            if (movementType == MovementType::Elastic && off != 0) {
                // Critically damped spring towards the bound (the same as smooth damping).
                float smooth = std::max(elasticity, 0.0001f);
                float omega = 2 / smooth, x = omega * dt;
                // A polynomial approximation of exp(-x), which keeps the spring stable on long
                // frames.
                float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
                float change = -off;
                float temp = (v + omega * change) * dt;
                v = (v - omega * temp) * e;
                float next = (p + off) + (change + temp) * e;
                // The spring only approaches its bound, so the last hundredth of a unit is closed
                // at once and the motion ends.
                if (std::abs(next - (p + off)) < 0.01f) next = p + off, v = 0;
                p = next;
            } else if (inertia) {
                // decelerationRate is the share of velocity kept after one second, whatever the
                // frame rate: at 0.25, half a second keeps 0.5 of it. Below 1 unit per second the
                // glide stops.
                v *= std::pow(decelerationRate, dt);
                if (std::abs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Catches a glide that would cross an edge in this step, and drops the velocity on
            // that axis alone so the other can go on.
            Vector2 off = CalculateOffset(position - before);
            position += off;
            if (off.x != 0) velocity_.x = 0;
            if (off.y != 0) velocity_.y = 0;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        // Blends towards the newest speed to smooth out uneven pointer events. Moving 10 units in
        // a 0.02 s frame measures 500, of which a fifth is taken, so velocity goes from 0 to 100.
        // A finger held still lets it fade, so a release after a pause doesn't fling.
        velocity_ = velocity_ + (newVelocity - velocity_) * std::min(1.0f, dt * 10);
    }
    Vector2 after = c->anchoredPosition();
    if (after != prevPosition_) onValueChanged.Invoke(normalizedPosition());
    // Stored last, as both the velocity and the change test need the previous frame's value. A
    // listener that moves the content is therefore noticed on the next pass.
    prevPosition_ = after;
}

// Ends a drag in progress, since its end event may not arrive while disabled, and forgets the
// previous position so that enabling starts afresh.
void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {0, 0};
    hasPrev_ = false;
}

// 1 is the top and 0 the bottom; content that fits reads as 1. With a view of 100 and content of
// 300, scrolling 50 down from the top gives 1 - 50/200 = 0.75.
float ScrollRect::verticalNormalizedPosition() {
    Bounds view = ViewBounds(), cb = ContentBounds();
    float range = cb.size().y - view.size().y;
    if (range <= 0) return 1;
    return 1 - (view.min.y - cb.min.y) / range;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    RectTransform* c = content();
    if (!c) return;
    Bounds view = ViewBounds(), cb = ContentBounds();
    float range = std::max(0.0f, cb.size().y - view.size().y);
    float wantedMin = view.min.y - (1 - Mathf::Clamp01(value)) * range;
    Vector2 p = c->anchoredPosition();
    bool wasVertical = vertical;
    // Switched on for this call because SetContentAnchoredPosition would otherwise discard the y
    // of a view that doesn't scroll vertically.
    vertical = true;
    SetContentAnchoredPosition({p.x, p.y + (wantedMin - cb.min.y)});
    vertical = wasVertical;
    velocity_.y = 0;
}

// Runs the other way from the vertical one: 0 is the left end, and content that fits reads as 0.
float ScrollRect::horizontalNormalizedPosition() {
    Bounds view = ViewBounds(), cb = ContentBounds();
    float range = cb.size().x - view.size().x;
    if (range <= 0) return 0;
    return (view.min.x - cb.min.x) / range;
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    RectTransform* c = content();
    if (!c) return;
    Bounds view = ViewBounds(), cb = ContentBounds();
    float range = std::max(0.0f, cb.size().x - view.size().x);
    // With a range of 200, a value of 0.25 puts the content's left edge 50 before the view's;
    // values outside 0 to 1 are clamped to the ends.
    float wantedMin = view.min.x - Mathf::Clamp01(value) * range;
    Vector2 p = c->anchoredPosition();
    bool wasHorizontal = horizontal;
    horizontal = true;
    SetContentAnchoredPosition({p.x + (wantedMin - cb.min.x), p.y});
    horizontal = wasHorizontal;
    velocity_.x = 0;
}

}  // namespace Engine::UI
