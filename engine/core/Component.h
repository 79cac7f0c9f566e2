#pragma once
// Something attached to a game object. Plain components hold data; behaviours also get the
// per-frame lifecycle.
#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInParent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;

protected:
    friend class GameObject;
    friend class Application;
    // Lifecycle entry points the engine calls on every component (behaviours override).
    virtual void OnAttached() {}
    // Called whenever the owning object's active-in-hierarchy state may have changed.
    virtual void OnActivationChanged(bool /*objectActive*/) {}
    virtual void OnTornDown() {}
    void DestroyNow() override;

private:
    GameObject* gameObject_ = nullptr;
};

}  // namespace Engine
