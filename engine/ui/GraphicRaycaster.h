#pragma once
// Finds what a pointer touches on one canvas: every graphic that catches pointers, lies under the
// point (inside any clipping viewport) and is not in a group that lets pointers through, in draw
// order. Put one on each root canvas (and on each nested canvas that sorts on its own). Switching
// it off makes its canvas ignore pointers while it is still drawn. A control smaller than
// minimumTouchSize (one that takes taps or presses: a button, a switch) is found over that much
// around its centre, so a small picture still has a finger-sized touch area; where two such areas
// meet, the one drawn on top takes the tap.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/RaycastResult.h"

namespace Engine::UI {

class GraphicRaycaster;

// The raycasters enabled in one application (a part of its SharedState).
struct RaycasterRegistry {
    std::vector<GraphicRaycaster*> enabled;
};

class GraphicRaycaster final : public Behaviour {
public:
    Vector2 minimumTouchSize{0, 0};  // canvas units; 0: controls are found over their own rectangles

    // Appends the hits, in no particular order (the event system sorts across canvases).
    void Raycast(Vector2 canvasPoint, std::vector<RaycastResult>& out) const;

    // The current application's enabled raycasters.
    static const std::vector<GraphicRaycaster*>& Active();
    // Every hit of every active raycaster, topmost first.
    static void RaycastAll(Vector2 canvasPoint, std::vector<RaycastResult>& out);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine::UI
