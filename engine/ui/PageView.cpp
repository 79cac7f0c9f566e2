/*
 * Turns horizontal dragging into moves between whole pages. GoToPage sets target_ and either jumps
 * there or raises snapping_, after which LateUpdate eases the content towards the target frame by
 * frame. OnBeginDrag drops the snap and remembers the page it started from; OnEndDrag weighs
 * position and speed to choose where to settle. LateUpdate finishes with the base version, which
 * measures the drag speed and reports movement.
 */
#include "engine/ui/PageView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"

namespace Engine::UI {

PageView::PageView() {
    horizontal = true;
    vertical = false;
    inertia = true;  // only to measure the release speed; the view never glides freely
    movementType = MovementType::Elastic;
}

int PageView::pageCount() const {
    RectTransform* c = content();
    if (!c) return 0;
    int n = 0;
    for (auto& child : c->gameObject()->children()) n += child->activeSelf() ? 1 : 0;
    return n;
}

float PageView::TargetX(int page) {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return 0;
    int i = 0;
    for (auto& child : c->gameObject()->children()) {
        if (!child->activeSelf()) continue;
        // Only active children are counted, so page numbers shift when one is switched on or off.
        if (i++ != page) continue;
        RectTransform* rt = child->rectTransform();
        if (!rt) break;
        Vector2 pageCentre = v->WorldToLocal(rt->WorldRect().Center());
        // The page centre is measured where the content lies now, so the shift is added to the
        // current x: content at -300, page centre 500 and view centre 400 give -400.
        return c->anchoredPosition().x + (v->rect().Center().x - pageCentre.x);
    }
    // No such page: the current x means no movement.
    return c->anchoredPosition().x;
}

int PageView::NearestPage() {
    RectTransform* c = content();
    int n = pageCount();
    if (!c || n == 0) return 0;
    float x = c->anchoredPosition().x;
    int best = 0;
    float bestDistance = INFINITY;
    for (int i = 0; i < n; ++i) {
        float d = std::abs(TargetX(i) - x);
        if (d < bestDistance) bestDistance = d, best = i;
    }
    return best;
}

void PageView::SetCurrent(int page) {
    if (page == current_) return;
    // Stored before the event, so a listener reading currentPage() gets the new page.
    current_ = page;
    OnPageChanged.Invoke(page);
}

void PageView::GoToPage(int page, bool immediate) {
    int n = pageCount();
    if (n == 0) return;
    page = Mathf::Clamp(page, 0, n - 1);
    target_ = page;
    SetCurrent(page);
    StopMovement();
    if (immediate) {
        SetContentAnchoredPosition({TargetX(page), content()->anchoredPosition().y});
        snapping_ = false;
    } else {
        snapping_ = true;
    }
}

void PageView::OnBeginDrag(PointerEventData& data) {
    ScrollRect::OnBeginDrag(data);
    snapping_ = false;
    dragStartPage_ = current_;
}

void PageView::OnEndDrag(PointerEventData& data) {
    ScrollRect::OnEndDrag(data);
    RectTransform* c = content();
    int n = pageCount();
    if (!c || n == 0) return;
    int page = NearestPage();
    // A drag that already reached another page is not pushed one further by its speed.
    if (page == dragStartPage_) {
        float moved = c->anchoredPosition().x - TargetX(dragStartPage_);
        // Content moving left brings the next page. With a width of 400 and the default
        // turnFraction, a drag of over 60 units turns it; GoToPage clamps a page past either end.
        float width = viewport() ? viewport()->rect().width : 1;
        if (velocity().x < -flickVelocity || moved < -width * turnFraction)
            page = dragStartPage_ + 1;
        else if (velocity().x > flickVelocity || moved > width * turnFraction)
            page = dragStartPage_ - 1;
    }
    GoToPage(page);
}

void PageView::LateUpdate() {
    RectTransform* c = content();
    if (c && pageCount() > 0) {
        if (dragging()) {
            SetCurrent(NearestPage());
        } else {
            if (!snapping_ && std::abs(TargetX(target_) - c->anchoredPosition().x) > 0.5f) {
                // Moved from outside (the content put back at the origin): settle where it now is.
                target_ = NearestPage();
                SetCurrent(target_);
                snapping_ = true;
            }
            if (snapping_) {
                float tx = TargetX(target_);
                float x = c->anchoredPosition().x;
                // The exponential makes the glide independent of frame rate: at speed 14 and 1/60
                // s it covers about 21% of what is left.
                float k = 1 - std::exp(-snapSpeed * Time::unscaledDeltaTime());
                float next = x + (tx - x) * k;
                // Easing alone only approaches the target, so the last half unit is closed at
                // once.
                if (std::abs(tx - next) < 0.5f) {
                    next = tx;
                    snapping_ = false;
                }
                SetContentAnchoredPosition({next, c->anchoredPosition().y});
            }
        }
    }
    // Runs last so that onValueChanged reports this frame's step.
    ScrollRect::LateUpdate();
}

}  // namespace Engine::UI
