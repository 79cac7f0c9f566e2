/*
 * Answers pointer queries by walking each enabled raycaster's canvas with a visitor that tests the
 * graphics and appends hits to a shared list. Enabling and disabling a component keeps the
 * application's registry current, and RaycastAll goes through that registry. The walk gives each
 * hit a draw index, which the final sort uses within a canvas, while canvases are ordered by
 * Canvas::DrawsBefore.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SharedState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasTraversal.h"
#include "engine/ui/EventSystem.h"

namespace Engine::UI {

namespace {
std::vector<GraphicRaycaster*>& Registry() {
    return SharedState::Current().Get<RaycasterRegistry>().enabled;
}

// Whether `point` is within the touch area of the control `g` belongs to, grown to `least` about
// its centre (a graphic of no control, or a control as large, has only its own rectangle).
bool InTouchArea(const Graphic* g, Vector2 point, Vector2 least) {
    // A click handler is preferred over a down handler, so a button's label resolves to the button
    // and shares its grown area.
    GameObject* control = EventSystem::GetEventHandler(g->gameObject(), PointerHandler::Click);
    if (!control) control = EventSystem::GetEventHandler(g->gameObject(), PointerHandler::Down);
    const RectTransform* rt = control ? control->rectTransform() : nullptr;
    if (!rt) return false;
    // On the canvas: a control drawn scaled (a page easing in) keeps the same touch area.
    const Rect r = rt->rect(), onCanvas = rt->WorldRect();
    if (onCanvas.width >= least.x && onCanvas.height >= least.y) return false;
    // Converts the minimum from canvas units to the control's local units: a control 40 wide drawn
    // 20 wide has sx 0.5, so a least.x of 60 becomes 120 local units, 60 either side of the
    // centre.
    const float sx = r.width > 0 ? onCanvas.width / r.width : 1,
                sy = r.height > 0 ? onCanvas.height / r.height : 1;
    // A control scaled to nothing has no touch area, and the divisions below need a nonzero scale.
    if (sx <= 0 || sy <= 0) return false;
    const Vector2 local = rt->WorldToLocal(point), centre = r.Center();
    return std::abs(local.x - centre.x) <= std::max(r.width, least.x / sx) * 0.5f &&
           std::abs(local.y - centre.y) <= std::max(r.height, least.y / sy) * 0.5f;
}

struct HitVisitor {
    Vector2 point;
    Canvas* canvas;
    Vector2 least;
    std::vector<RaycastResult>& out;
    int depth = 0;
    void Clip(const std::optional<Rect>&) {}
    void Visit(Graphic* g, const CanvasGroup::State& state, const std::optional<Rect>& clip) {
        // Counted before any rejection, so the index stays the draw order even past graphics that
        // ignore pointers.
        int d = depth++;
        if (!g->raycastTarget || !state.blocksRaycasts) return;
        // Tested before the grown area, so a touch area never reaches outside its clipping
        // viewport.
        if (clip && !clip->Contains(point)) return;
        const bool grown = least.x > 0 || least.y > 0;
        if (!g->Raycast(point) && !(grown && InTouchArea(g, point, least))) return;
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
    HitVisitor visitor{point, canvas, minimumTouchSize, out};
    WalkCanvas(canvas, visitor);
}

void GraphicRaycaster::RaycastAll(Vector2 point, std::vector<RaycastResult>& out) {
    out.clear();
    for (GraphicRaycaster* r : Registry())
        if (r->IsAlive() && r->isActiveAndEnabled()) r->Raycast(point, out);
    // The arguments to DrawsBefore are swapped to put the canvas drawn later first; within one
    // canvas the higher depth wins.
    std::sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.canvas != b.canvas) return Canvas::DrawsBefore(b.canvas, a.canvas);
        return a.depth > b.depth;
    });
}

}  // namespace Engine::UI
