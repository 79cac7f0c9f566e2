/*
 * Lays out a subtree from the top down, works out the size a child asks for, and tells callers
 * when layout must run again. Components join a shared list through Track and leave it through
 * Untrack; Version polls that list and touches LayoutInvalidation when something differs.
 * PreferredSize records on each graphic it measures the size it got, and later polls compare that
 * record with the graphic's present size.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayoutInvalidation.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine::UI {

namespace {
// Built on first use, so static initialisation order does not matter. The pointers do not own: a
// component has to be untracked before it is destroyed.
std::vector<Behaviour*>& Tracked() {
    static std::vector<Behaviour*> components;
    return components;
}

template <typename T>
T* Enabled(GameObject* go) {
    // The object's kind bit spares the component scan when nothing of this kind is there.
    if (!go->HasKind(T::kKind)) return nullptr;
    for (auto& c : go->components())
        if (auto* t = GameObject::As<T>(c.get()); t && t->IsAlive() && t->enabled()) return t;
    return nullptr;
}

void RebuildNode(GameObject* go) {
    if (!go->activeInHierarchy()) return;
    // The fitter runs first because the group places its children inside the rectangle it may
    // resize.
    if (auto* fitter = Enabled<ContentSizeFitter>(go)) fitter->Fit();
    if (auto* group = Enabled<LayoutGroup>(go)) group->SetLayout();
    for (auto& child : go->children()) RebuildNode(child.get());
}

// A graphic's preferred size differs from the one layout last used (a sprite swapped by assignment).
bool GraphicsChanged(const GameObject* go) {
    if (!go->HasKind(ComponentKind::Graphic)) return false;
    bool changed = false;
    for (auto& c : go->components()) {
        auto* g = GameObject::As<Graphic>(c.get());
        // A graphic with no recorded size was not measured by layout, so it is passed over.
        if (g && g->IsAlive() && g->layoutReadSize() && *g->layoutReadSize() != g->PreferredSize())
            changed = true;
    }
    return changed;
}

bool Polled(Behaviour* b) {
    GameObject* go = b->gameObject();
    if (b->Is(ComponentKind::LayoutGroup)) {
        bool changed = static_cast<LayoutGroup*>(b)->SettingsChanged();
        for (auto& child : go->children())
            if (child->activeSelf() && GraphicsChanged(child.get())) changed = true;
        return changed;
    }
    if (b->Is(ComponentKind::ContentSizeFitter)) {
        // Read before the || below, which would skip it when a graphic changed and leave old
        // settings stored, to be reported again on the next poll.
        const bool settings = static_cast<ContentSizeFitter*>(b)->SettingsChanged();
        return GraphicsChanged(go) || settings;
    }
    return static_cast<LayoutElement*>(b)->SettingsChanged();
}
}  // namespace

Vector2 LayoutRebuilder::CurrentSize(GameObject* go) {
    RectTransform* rt = go->rectTransform();
    return rt ? rt->size() : Vector2{};
}

Vector2 LayoutRebuilder::PreferredSize(GameObject* go) {
    Vector2 size{-1, -1};
    if (auto* element = Enabled<LayoutElement>(go))
        size = {element->preferredWidth, element->preferredHeight};
    if (size.x >= 0 && size.y >= 0) return size;
    Vector2 own{-1, -1};
    if (auto* group = Enabled<LayoutGroup>(go)) {
        own = group->CalculatePreferredSize();
    } else if (go->HasKind(ComponentKind::Graphic)) {
        for (auto& c : go->components()) {
            auto* g = GameObject::As<Graphic>(c.get());
            if (!g || !g->IsAlive() || !g->enabled()) continue;
            Vector2 p = g->PreferredSize();
            // Recorded even if negative, so GraphicsChanged can notice when the graphic later
            // gains a size.
            g->SetLayoutReadSize(p);
            if (p.x >= 0 || p.y >= 0) {
                own = p;
                break;
            }
        }
    }
    Vector2 current = CurrentSize(go);
    // Each axis falls back by itself: an element of (-1, 40) with an own size of (120, 30) gives
    // (120, 40).
    if (size.x < 0) size.x = own.x >= 0 ? own.x : current.x;
    if (size.y < 0) size.y = own.y >= 0 ? own.y : current.y;
    return size;
}

void LayoutRebuilder::Rebuild(RectTransform* root) {
    if (root) RebuildNode(root->gameObject());
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    Rebuild(root);
    Rebuild(root);
}

uint64_t LayoutRebuilder::Version() {
    bool changed = false;
    for (Behaviour* b : Tracked()) changed |= Polled(b);  // every one looks, so each keeps what it saw
    if (changed) LayoutInvalidation::Touch();
    return LayoutInvalidation::Version();
}

void LayoutRebuilder::Track(Behaviour* component) {
    Tracked().push_back(component);
}

void LayoutRebuilder::Untrack(Behaviour* component) {
    // Erases every entry for the component, and does nothing if there is none.
    std::erase(Tracked(), component);
}

}  // namespace Engine::UI
