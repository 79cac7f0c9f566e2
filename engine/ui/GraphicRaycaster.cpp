/*
 * Keeps the application's list of enabled raycasters and turns a point into sorted hits. Enabling
 * or disabling a component edits the list. RaycastAll runs the live entries, each walking its own
 * canvas with a HitVisitor that appends to one shared vector, and sorts only after the last has
 * finished.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/core/SharedState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasTraversal.h"

namespace Engine::UI {

namespace {
std::vector<GraphicRaycaster*>& Registry() {
    return SharedState::Current().Get<RaycasterRegistry>().enabled;
}

struct HitVisitor {
    Vector2 point;
    Canvas* canvas;
    std::vector<RaycastResult>& out;
    int depth = 0;
    void Clip(const std::optional<Rect>&) {}
    void Visit(Graphic* g, const CanvasGroup::State& state, const std::optional<Rect>& clip) {
        // Counted before any test, so a rejected graphic still uses up a number and depth stays
        // the position in the walk.
        int d = depth++;
        if (!g->raycastTarget || !state.blocksRaycasts) return;
        if (clip && !clip->Contains(point)) return;
        if (!g->Raycast(point)) return;
        out.push_back({g->gameObject(), g, canvas, d, point});
    }
};
}  // namespace

const std::vector<GraphicRaycaster*>& GraphicRaycaster::Active() {
    return Registry();
}

void GraphicRaycaster::OnEnable() {
    Registry().push_back(this);
}
void GraphicRaycaster::OnDisable() {
    std::erase(Registry(), this);
}

void GraphicRaycaster::Raycast(Vector2 point, std::vector<RaycastResult>& out) const {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isSortingCanvas() || !canvas->IsDrawn()) return;
    HitVisitor visitor{point, canvas, out};
    WalkCanvas(canvas, visitor);
}

void GraphicRaycaster::RaycastAll(Vector2 point, std::vector<RaycastResult>& out) {
    out.clear();
    for (GraphicRaycaster* r : Registry())
        if (r->IsAlive() && r->isActiveAndEnabled()) r->Raycast(point, out);
    std::sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
        // The arguments are swapped so that the canvas drawn later comes first; within one canvas,
        // depth 7 goes before depth 3.
        if (a.canvas != b.canvas) return Canvas::DrawsBefore(b.canvas, a.canvas);
        return a.depth > b.depth;
    });
}

}  // namespace Engine::UI
