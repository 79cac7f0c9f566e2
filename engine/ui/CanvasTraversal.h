#pragma once
// The one walk of a canvas that drawing and pointer hits share, so that what is hit is exactly
// what is drawn on top: objects in hierarchy order (an object's graphics before its children,
// children by sibling index), CanvasGroup state combined on the way down, RectMask2D clips
// intersected, nested canvases that sort on their own left to their own walk.
// The visitor has: void Visit(Graphic*, const CanvasGroup::State&, const std::optional<Rect>& clip)
// and void Clip(const std::optional<Rect>& clip) (called when the clip changes and changes back).
#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace Engine::UI {

inline std::optional<Rect> IntersectClip(const std::optional<Rect>& clip, const Rect& r) {
    if (!clip) return r;
    float x0 = std::max(clip->x, r.x), y0 = std::max(clip->y, r.y);
    float x1 = std::min(clip->x + clip->width, r.x + r.width),
          y1 = std::min(clip->y + clip->height, r.y + r.height);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

namespace Detail {

inline bool HasMask(const GameObject* go) {
    if (!go->HasKind(ComponentKind::RectMask2D)) return false;
    for (auto& c : go->components())
        if (auto* m = GameObject::As<RectMask2D>(c.get()); m && m->IsAlive() && m->enabled()) return true;
    return false;
}

inline std::optional<Rect> ClipAbove(const GameObject* go) {
    std::optional<Rect> clip;
    for (const GameObject* g = go ? go->parent() : nullptr; g; g = g->parent())
        if (HasMask(g) && g->rectTransform()) clip = IntersectClip(clip, g->rectTransform()->WorldRect());
    return clip;
}

template <typename Visitor>
void WalkNode(GameObject* go, bool isRoot, CanvasGroup::State state, const std::optional<Rect>& parentClip,
              Visitor& visitor) {
    if (!go->activeInHierarchy()) return;
    bool masked = false;
    constexpr uint32_t SHAPING = static_cast<uint32_t>(ComponentKind::Canvas) |
                                 static_cast<uint32_t>(ComponentKind::CanvasGroup) |
                                 static_cast<uint32_t>(ComponentKind::RectMask2D);
    if (go->HasAnyKind(SHAPING)) {
        for (auto& c : go->components()) {
            Component* comp = c.get();
            if (!comp->IsAlive()) continue;
            if (!isRoot) {
                if (auto* canvas = GameObject::As<Canvas>(comp);
                    canvas && canvas->isActiveAndEnabled() && canvas->overrideSorting)
                    return;
            }
            if (auto* group = GameObject::As<CanvasGroup>(comp); group && group->enabled())
                state = group->Apply(state);
            if (auto* mask = GameObject::As<RectMask2D>(comp); mask && mask->enabled()) masked = true;
        }
    }
    std::optional<Rect> clip = parentClip;
    if (masked && go->rectTransform()) {
        clip = IntersectClip(parentClip, go->rectTransform()->WorldRect());
        if (clip->width <= 0 || clip->height <= 0) return;
        visitor.Clip(clip);
    }
    if (go->HasKind(ComponentKind::Graphic)) {
        for (auto& c : go->components()) {
            auto* graphic = GameObject::As<Graphic>(c.get());
            if (graphic && graphic->IsAlive() && graphic->isActiveAndEnabled())
                visitor.Visit(graphic, state, clip);
        }
    }
    for (auto& child : go->children()) WalkNode(child.get(), false, state, clip, visitor);
    if (masked) visitor.Clip(parentClip);
}

}  // namespace Detail

// Walks a sorting canvas; the state and clip of everything above it are taken into account.
template <typename Visitor>
void WalkCanvas(Canvas* canvas, Visitor& visitor) {
    GameObject* root = canvas->gameObject();
    std::optional<Rect> clip = Detail::ClipAbove(root);
    if (clip) visitor.Clip(clip);
    Detail::WalkNode(root, true, CanvasGroup::ResolveAbove(root), clip, visitor);
    if (clip) visitor.Clip(std::nullopt);
}

}  // namespace Engine::UI
