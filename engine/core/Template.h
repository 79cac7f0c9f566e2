#pragma once
// A template is a registered builder that makes a fresh object tree, the way the authored
// scenes' reusable objects are made. Instantiating runs the builder inside a build scope, so
// Awake sees the fields the builder wired. Pools key on a template's identity (its address).
#include <functional>
#include <string>

namespace Engine {

class GameObject;
class Transform;

class Template {
public:
    using Builder = std::function<GameObject*(Transform* parent)>;
    Template(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}
    const std::string& name() const { return name_; }
    GameObject* Build(Transform* parent) const;

private:
    std::string name_;
    Builder builder_;
};

// Makes a copy of `tpl` under `parent` (or at the root of the active scene).
GameObject* Instantiate(const Template& tpl, Transform* parent = nullptr);
template <typename T>
T* Instantiate(const Template& tpl, Transform* parent = nullptr);

// Templates addressed by resource path ("Popup/PopupRateGame"), registered by the game.
class Resources {
public:
    static void Register(const std::string& path, const Template* tpl);
    static void Unregister(const std::string& path);
    static const Template* Load(const std::string& path);
    static void Clear();
};

}  // namespace Engine

#include "engine/core/GameObject.h"

namespace Engine {
template <typename T>
T* Instantiate(const Template& tpl, Transform* parent) {
    GameObject* go = Instantiate(tpl, parent);
    return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace Engine
