#pragma once
// A named node of a scene: active flag, parent, ordered children (sibling index = draw order)
// and components. The scene owns root objects; an object owns its children and components.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {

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
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive()) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive()) out.push_back(t);
    }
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
    RectTransform* rectTransform() const;
    GameObject* parent() const { return parent_; }
    Scene* scene() const { return scene_; }

    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

    // First object with this name among all scenes' active objects, or null.
    static GameObject* Find(const std::string& name);

protected:
    void DestroyNow() override;

private:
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

    std::vector<std::unique_ptr<Component>> components_;  // [0] is the transform
    std::vector<std::unique_ptr<GameObject>> children_;
    Transform* transform_ = nullptr;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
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
