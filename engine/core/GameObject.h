#pragma once
// A named node of a scene: active flag, parent, ordered children (sibling index = draw order)
// and components. The scene owns root objects; an object owns its children and components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {

// A type that carries its own kind tag (not one inherited from a tagged base): see ComponentKind.
template <typename T>
concept KindTagged = requires {
    typename T::KindTag;
    T::kKind;
}
&&std::is_same_v<typename T::KindTag, T>;

class Scene;
class Transform;
class RectTransform;
class Application;

class GameObject final : public Object {
public:
    // Created in the active scene (or under `parent`), active. Inside a build scope (scene
    // builders, templates) Awake is deferred until the whole tree is wired.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    static GameObject* CreateUI(std::string name, Transform* parent = nullptr);  // with a RectTransform
    ~GameObject() override;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        if constexpr (KindTagged<T>) {
            if (!(kinds_ & static_cast<uint32_t>(T::kKind))) return nullptr;
        }
        for (auto& c : components_)
            if (T* t = As<T>(c.get()); t && t->IsAlive()) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (T* t = As<T>(c.get()); t && t->IsAlive()) out.push_back(t);
    }
    // The component as a T, or null: engine types with a kind tag (`static constexpr ComponentKind
    // kKind`) are told by their bit, other types by the run-time type system.
    template <typename T>
    static T* As(Component* c) {
        if constexpr (KindTagged<T>) {
            return c->Is(T::kKind) ? static_cast<T*>(c) : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    // Any live component of this object has `kind`.
    bool HasKind(ComponentKind kind) const { return (kinds_ & static_cast<uint32_t>(kind)) != 0; }
    bool HasAnyKind(uint32_t kindMask) const { return (kinds_ & kindMask) != 0; }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents<T>(out);
        for (auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }

    Transform* transform() const { return transform_; }
    RectTransform* rectTransform() const { return rectTransform_; }
    GameObject* parent() const { return parent_; }
    Scene* scene() const { return scene_; }

    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Room for `count` children, so parenting that many (pooled notes, effects) allocates nothing.
    void ReserveChildren(size_t count) { children_.reserve(count); }

    // First object with this name among all scenes' active objects, or null.
    static GameObject* Find(const std::string& name);

    // Something layout reads changed on this object: its size, anchors, pivot, activation or the
    // preferred size of a graphic (Size), or only its place (Position). Layout is marked out of
    // date when the change can move anything a layout group or size fitter sets.
    enum class LayoutChange { Size, Position };
    void InvalidateLayout(LayoutChange change) const;

protected:
    void DestroyNow() override;

private:
    friend class Behaviour;
    friend class Transform;
    friend class Scene;
    friend class Component;
    friend class Application;
    friend class SceneManager;
    GameObject(std::string name, Scene* scene);
    static GameObject* CreateWith(std::string name, Transform* parent, bool rect);

    void Attach(std::unique_ptr<Component> component);
    void RefreshActivation();
    void DestroyComponent(Component* component);
    void CollectSubtree(std::vector<GameObject*>& out);
    void SetSceneRecursive(Scene* scene);
    std::unique_ptr<GameObject> Detach();
    void AttachTo(GameObject* newParent, std::unique_ptr<GameObject> self, int siblingIndex = -1);
    void RefreshKinds();
    // A layout group or size fitter on this object was switched on (+1) or off (-1).
    void CountLayoutController(bool isGroup, int delta);
    void AddLayoutControllersAbove(int delta);

    std::vector<std::unique_ptr<Component>> components_;  // [0] is the transform
    std::vector<std::unique_ptr<GameObject>> children_;
    Transform* transform_ = nullptr;
    RectTransform* rectTransform_ = nullptr;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    uint32_t kinds_ = 0;           // every live component's kinds
    int layoutGroupsOn_ = 0;       // active, enabled layout groups on this object
    int layoutControllersIn_ = 0;  // active, enabled layout groups and size fitters here and below
};

template <typename T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <typename T>
T* Component::GetComponentInParent() const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}

}  // namespace Engine
