#pragma once
// Layout rectangle of a UI object, relative to its parent's rectangle.
// Anchors are fractions of the parent: (0,0) its top-left, (1,1) its bottom-right (y down).
// The object's local position is its pivot, placed at the anchor reference plus anchoredPosition.
// Every change that can move what layout sets marks layout out of date (see LayoutInvalidation).
#include <atomic>
#include <cstdint>

#include "engine/core/Transform.h"

namespace Engine {

class RectTransform final : public Transform {
public:
    KESTREL_COMPONENT_KIND(RectTransform, RectTransform);
    RectTransform() { AddKind(kKind); }

    Vector3 localPosition() const override;
    void SetLocalPosition(Vector3 p) override;

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax_); }
    void SetAnchorMax(Vector2 v) { SetAnchors(anchorMin_, v); }
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);

    // Convenience for builders: fixed-size box anchored at one point of the parent.
    void Place(Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size);
    // Fill the parent, inset by margins (left, top, right, bottom).
    void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);

    // The rectangle in local space, relative to the pivot. Kept until an anchor, pivot or size
    // changes anywhere or an object changes parent, since any ancestor's can change it.
    Rect rect() const;
    // Marks every kept rectangle stale (the hierarchy changed shape).
    static void ShapesChanged() { shapeGeneration_.fetch_add(1, std::memory_order_relaxed); }
    Vector2 size() const {
        Rect r = rect();
        return {r.width, r.height};
    }
    // Bounding rectangle in canvas coordinates.
    Rect WorldRect() const;
    bool ContainsWorldPoint(Vector2 world) const;

    // Offsets of the lower-left and upper-right corners from their anchors (as the layout tools use).
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

private:
    Rect ParentRect() const;
    void Changed(bool sizeOrShape) const;
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    mutable Rect keptRect_{};
    mutable uint64_t keptAt_ = 0;  // the shape generation keptRect_ was worked out in; 0 for none
    static inline std::atomic<uint64_t> shapeGeneration_{1};
};

}  // namespace Engine
