#pragma once
// Something attached to a game object. Plain components hold data; behaviours also get the
// per-frame lifecycle.
#include <cstdint>

#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class Transform;

// The engine types that frame paths (layout, drawing, pointer hits) look for. Each of those types
// adds its bit when it is made, so a walk tests a bit and casts statically instead of asking the
// run-time type system about every component it meets.
enum class ComponentKind : uint32_t {
    Transform = 1u << 0,
    RectTransform = 1u << 1,
    Behaviour = 1u << 2,
    Graphic = 1u << 3,
    Canvas = 1u << 4,
    CanvasGroup = 1u << 5,
    RectMask2D = 1u << 6,
    LayoutGroup = 1u << 7,
    ContentSizeFitter = 1u << 8,
    LayoutElement = 1u << 9,
    PointerHandler = 1u << 10,
};

// Inside a tagged type's body: its kind, and the type the tag belongs to (derived types do not
// inherit it, so a lookup of a derived type still checks the exact type).
#define KESTREL_COMPONENT_KIND(Type, Kind)                                          \
    static constexpr ::Engine::ComponentKind kKind = ::Engine::ComponentKind::Kind; \
    using KindTag = Type

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    bool Is(ComponentKind kind) const { return (kinds_ & static_cast<uint32_t>(kind)) != 0; }
    uint32_t kinds() const { return kinds_; }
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
    void AddKind(ComponentKind kind) { kinds_ |= static_cast<uint32_t>(kind); }

private:
    GameObject* gameObject_ = nullptr;
    uint32_t kinds_ = 0;
};

}  // namespace Engine
