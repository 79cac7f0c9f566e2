#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace Engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    DestroyAll();
}

GameObject* Scene::FindRoot(const std::string& name) const {
    for (auto& g : roots_)
        if (g->name() == name) return g.get();
    return nullptr;
}

void Scene::DestroyAll() {
    // Destroy from the last root so that handlers see the earlier ones still alive.
    while (!roots_.empty()) {
        GameObject* last = roots_.back().get();
        size_t before = roots_.size();
        Object::DestroyImmediate(last);
        if (roots_.size() == before) roots_.pop_back();
    }
    loaded_ = false;
}

}  // namespace Engine
