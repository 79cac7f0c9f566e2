/*
 * Keeps the list of enabled canvases, decides which of them are drawn and in what order, and keeps
 * root canvases at full size and laid out. Enabling and disabling a canvas edits the current
 * application's registry, which the draw order and update passes then walk. Layout is driven by a
 * version number: LateUpdate and UpdateCanvases rebuild a root only when LayoutRebuilder's version
 * differs from the one stored at its last pass, while ForceUpdateCanvases rebuilds regardless.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SharedState.h"
#include "engine/render/CanvasShape.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine::UI {

namespace {
std::vector<Canvas*>& Registry() {
    return SharedState::Current().Get<CanvasRegistry>().enabled;
}
}  // namespace

RectTransform* Canvas::rectTransform() const {
    return gameObject()->rectTransform();
}

Canvas* Canvas::Of(const GameObject* object) {
    for (const GameObject* g = object; g; g = g->parent())
        if (Canvas* c = g->GetComponent<Canvas>()) return c;  // a bit test per object (kind tag)
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    GameObject* p = gameObject()->parent();
    return !p || Of(p) == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    // The walk does not stop at the first canvas found, so the last one assigned is the topmost;
    // with no canvas above, it stays this one.
    Canvas* root = const_cast<Canvas*>(this);
    for (GameObject* g = gameObject()->parent(); g; g = g->parent())
        if (Canvas* c = g->GetComponent<Canvas>()) root = c;
    return root;
}

Canvas* Canvas::sortingCanvas() const {
    for (const GameObject* g = gameObject(); g; g = g->parent()) {
        Canvas* c = g->GetComponent<Canvas>();
        if (c && c->isSortingCanvas()) return c;
    }
    return const_cast<Canvas*>(this);
}

bool Canvas::IsDrawn() const {
    if (!isActiveAndEnabled()) return false;
    Canvas* root = rootCanvas();
    if (!root->isActiveAndEnabled()) return false;
    // hasCamera_ tells a canvas that was never bound, which is drawn, from one whose camera has
    // since been destroyed, which is not.
    if (!root->hasCamera_) return true;
    Camera* cam = root->camera_.Get();
    return cam && cam->IsRendering();  // a destroyed camera shows nothing, like a switched-off one
}

float Canvas::cameraDepth() const {
    Camera* cam = rootCanvas()->camera_.Get();
    return cam ? cam->depth : 0.0f;
}

const std::vector<Canvas*>& Canvas::ActiveCanvases() {
    return Registry();
}

bool Canvas::DrawsBefore(const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    float da = a->cameraDepth(), db = b->cameraDepth();
    if (da != db) return da < db;
    // Settles ties in order and depth, so two canvases never compare as equal. With equal
    // sortingOrder and depths 1 and 0, the depth 0 canvas is drawn first, hence behind.
    return a->GetInstanceID() < b->GetInstanceID();
}

void Canvas::CollectDrawOrder(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Registry())
        if (c->IsAlive() && c->isSortingCanvas() && c->IsDrawn()) out.push_back(c);
    std::sort(out.begin(), out.end(), DrawsBefore);  // keys are unique: no allocation, same order every run
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : Registry())
        if (c->IsAlive() && c->isRootCanvas()) {
            c->FitRoot();
            c->laidOutAt_ = LayoutRebuilder::Version();
            LayoutRebuilder::Rebuild(c->rectTransform());
        }
}

void Canvas::UpdateCanvases() {
    for (Canvas* c : Registry())
        if (c->IsAlive() && c->isRootCanvas()) {
            // Fitted before the layout check, so a rebuild works with the current CanvasHeight().
            c->FitRoot();
            c->LayOutIfOutOfDate();
        }
}

void Canvas::LayOutIfOutOfDate() {
    // The version is read before the pass: what the pass itself moves runs layout once more, so
    // sizes that depend on each other settle as they did when every frame was laid out.
    const uint64_t version = LayoutRebuilder::Version();
    if (version == laidOutAt_) return;
    laidOutAt_ = version;
    LayoutRebuilder::Rebuild(rectTransform());
}

void Canvas::FitRoot() {
    RectTransform* rt = rectTransform();
    // A nested canvas keeps the rectangle it was given; just roots are overwritten.
    if (!rt || !isRootCanvas()) return;
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta({static_cast<float>(CANVAS_WIDTH), static_cast<float>(CanvasHeight())});
}

void Canvas::Awake() {
    FitRoot();
}

void Canvas::OnEnable() {
    FitRoot();
    Registry().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
}

void Canvas::LateUpdate() {
    if (!isRootCanvas()) return;
    FitRoot();
    LayOutIfOutOfDate();
}

}  // namespace Engine::UI
