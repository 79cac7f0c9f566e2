#pragma once
// A surface the UI is drawn on. A root canvas (no canvas above it) covers the logical canvas,
// 1080 wide and CanvasHeight() tall (1920 and up, it follows a taller window), and is drawn in its sorting
// order; a nested canvas is part of its parent's drawing unless it overrides sorting, in which case it is
// drawn in its own sorting order (characters drawn above the shop). A root canvas may be bound to a Camera:
// while that camera is off the canvas is neither drawn nor hit by pointers. Order across sorting canvases:
// sortingOrder, then camera depth, then creation.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Camera.h"

namespace Engine {
class RectTransform;
}

namespace Engine::UI {

class Canvas;

// The canvases enabled in one application, in the order they became so (a part of its
// SharedState, so another application's never show up in its drawing or its pointer hits).
struct CanvasRegistry {
    std::vector<Canvas*> enabled;
};

class Canvas final : public Behaviour {
public:
    KESTREL_COMPONENT_KIND(Canvas, Canvas);
    Canvas() { AddKind(kKind); }

    int sortingOrder = 0;
    bool overrideSorting = false;  // nested canvases only

    void SetWorldCamera(Camera* camera) {
        camera_ = camera;
        hasCamera_ = camera != nullptr;
    }
    Camera* worldCamera() const { return camera_.Get(); }

    RectTransform* rectTransform() const;
    bool isRootCanvas() const;
    // Itself when it is drawn in its own slot, else the canvas it is drawn with.
    Canvas* sortingCanvas() const;
    Canvas* rootCanvas() const;
    bool isSortingCanvas() const { return isRootCanvas() || overrideSorting; }
    // Active, enabled and (through its root) bound to no camera or to one that is on.
    bool IsDrawn() const;
    // For ordering: the root's camera depth.
    float cameraDepth() const;

    // The current application's canvases that are active and enabled, in the order they became so.
    static const std::vector<Canvas*>& ActiveCanvases();
    // Sorting canvases that are drawn, back to front (what the renderer and raycasts walk).
    static void CollectDrawOrder(std::vector<Canvas*>& out);
    static bool DrawsBefore(const Canvas* a, const Canvas* b);
    // Lays out every canvas now (layout groups, size fitters).
    static void ForceUpdateCanvases();
    // Lays out the canvases whose layout is out of date, as a frame does before drawing.
    static void UpdateCanvases();

    // The nearest canvas at or above `object`.
    static Canvas* Of(const GameObject* object);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void FitRoot();
    void LayOutIfOutOfDate();
    Ref<Camera> camera_;
    uint64_t laidOutAt_ = 0;  // the layout version of the last pass (see LayoutRebuilder::Version)
    bool hasCamera_ = false;
};

}  // namespace Engine::UI
