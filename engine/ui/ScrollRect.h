#pragma once
// A scroll view: the content rectangle moves inside the viewport (clipped by a RectMask2D on the
// viewport) when dragged, keeps gliding after release with inertia, follows the mouse wheel, and is
// held inside its bounds, either springing back (Elastic) or stopping hard (Clamped).
// Positions are the content's anchoredPosition; with content anchored and pivoted at the
// viewport's top, (0, 0) shows the top and scrolling down makes y negative.
// normalized positions: vertical 1 is the top, 0 the bottom; horizontal 0 the left, 1 the right.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace Engine {
class RectTransform;
}

namespace Engine::UI {

class ScrollRect : public PointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the spring takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 120;    // canvas units per wheel step

    Event<Vector2> onValueChanged;  // the normalized position, when the content moved

    void SetContent(RectTransform* content) { content_ = content; }
    RectTransform* content() const { return content_.Get(); }
    // Null: the scroll view's own rectangle.
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    RectTransform* viewport() const;

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {0, 0}; }
    bool dragging() const { return dragging_; }

    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    Vector2 normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

    // How far the content is outside its bounds if moved by `delta` (zero when inside).
    Vector2 CalculateOffset(Vector2 delta);
    void SetContentAnchoredPosition(Vector2 position);

    unsigned HandledPointerEvents() const override {
        return InitializePotentialDrag | BeginDrag | Drag | EndDrag | Scroll;
    }
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

    // Content and viewport bounds in viewport-local units (min corner, max corner).
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        Vector2 center() const { return (min + max) * 0.5f; }
    };
    Bounds ViewBounds();
    Bounds ContentBounds();
    Vector2 LocalCursor(const PointerEventData& data);
    static float RubberDelta(float overStretching, float viewSize);
    // Hook for views that settle by themselves after a drag (page snapping).
    virtual bool SettlesItself() const { return false; }

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    Vector2 velocity_{};
    bool dragging_ = false;
    Vector2 pointerStartCursor_{};
    Vector2 contentStartPosition_{};
    Vector2 prevPosition_{};
    bool hasPrev_ = false;
};

}  // namespace Engine::UI
