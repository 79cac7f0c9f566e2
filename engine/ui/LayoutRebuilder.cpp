#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine::UI {

namespace {
template <typename T>
T* Enabled(GameObject* go) {
    for (auto& c : go->components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive() && t->enabled()) return t;
    return nullptr;
}

void RebuildNode(GameObject* go) {
    if (!go->activeInHierarchy()) return;
    if (auto* fitter = Enabled<ContentSizeFitter>(go)) fitter->Fit();
    if (auto* group = Enabled<LayoutGroup>(go)) group->SetLayout();
    for (auto& child : go->children()) RebuildNode(child.get());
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
    } else {
        for (auto& c : go->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->IsAlive() || !g->enabled()) continue;
            Vector2 p = g->PreferredSize();
            if (p.x >= 0 || p.y >= 0) {
                own = p;
                break;
            }
        }
    }
    Vector2 current = CurrentSize(go);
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

}  // namespace Engine::UI
