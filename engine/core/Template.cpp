/*
 * Runs template builders and keeps the path table behind Resources, which stores bare pointers: a
 * registered template must outlive its entry, and registering a path again replaces the earlier
 * one.
 */
#include "engine/core/Template.h"

#include <map>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

namespace Engine {
namespace {
std::map<std::string, const Template*>& Registry() {
    static std::map<std::string, const Template*> registry;
    return registry;
}
}  // namespace

GameObject* Template::Build(Transform* parent) const {
    return builder_ ? builder_(parent) : nullptr;
}

GameObject* Instantiate(const Template& tpl, Transform* parent) {
    // Stays open until the builder has returned, so it closes only once the whole tree is wired.
    BuildScope scope;
    return tpl.Build(parent);
}

void Resources::Register(const std::string& path, const Template* tpl) {
    Registry()[path] = tpl;
}
void Resources::Unregister(const std::string& path) {
    Registry().erase(path);
}
const Template* Resources::Load(const std::string& path) {
    auto it = Registry().find(path);
    return it == Registry().end() ? nullptr : it->second;
}
void Resources::Clear() {
    Registry().clear();
}

}  // namespace Engine
