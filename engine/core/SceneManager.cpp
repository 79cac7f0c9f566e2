/*
 * Builds scenes from registered builder functions and owns the results. LoadScene() builds at
 * once, while LoadSceneAsync() queues a request that ProcessPendingLoads() later passes to the
 * same Build(). Ordinary scenes sit in one list that a Single load empties; the persistent scene
 * is held apart, so its objects outlast such loads.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Engine {

// Registering an index again replaces its name and builder.
void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    builders_[buildIndex] = {std::move(name), std::move(builder)};
}

Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    return Build(buildIndex, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex = buildIndex;
    pending_.push_back({buildIndex, mode, op});
    return op;
}

void SceneManager::ProcessPendingLoads() {
    if (pending_.empty()) return;
    // The queue is taken over first, so loads requested by a builder wait for the next call.
    auto loads = std::move(pending_);
    pending_.clear();
    for (auto& load : loads) {
        Build(load.buildIndex, load.mode);
        load.op->progress = 1;
        load.op->isDone = true;
    }
}

Scene* SceneManager::Build(int buildIndex, LoadSceneMode mode) {
    auto it = builders_.find(buildIndex);
    // Checked before anything is destroyed: an unknown index leaves the present scenes untouched,
    // even in Single mode.
    if (it == builders_.end()) {
        Log::Errorf("Scene", "Scene with build index {} couldn't be loaded: it is not registered",
                    buildIndex);
        return nullptr;
    }
    if (mode == LoadSceneMode::Single) {
        for (auto& s : scenes_) s->DestroyAll();
        scenes_.clear();
        active_ = nullptr;
    }
    scenes_.push_back(std::make_unique<Scene>(it->second.first, buildIndex));
    Scene* scene = scenes_.back().get();
    Scene* previousActive = active_;
    // Active while its builder runs, so DefaultScene() returns the scene under construction. An
    // additive load then restores the previous active scene, if there was one.
    active_ = scene;
    {
        BuildScope scope;
        it->second.second(*scene);
    }
    scene->loaded_ = true;
    if (mode == LoadSceneMode::Additive && previousActive) active_ = previousActive;
    return scene;
}

// Searches in load order, so the earliest of several copies is returned. The persistent scene is
// not searched.
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (auto& s : scenes_)
        if (s->buildIndex() == buildIndex) return s.get();
    return nullptr;
}

Scene* SceneManager::PersistentScene() {
    if (!persistent_) {
        persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
        persistent_->loaded_ = true;
    }
    return persistent_.get();
}

Scene* SceneManager::DefaultScene() {
    if (active_) return active_;
    if (scenes_.empty()) {
        scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
        scenes_.back()->loaded_ = true;
    }
    active_ = scenes_.front().get();
    return active_;
}

// Moves the whole tree, starting from its topmost ancestor. The local owner keeps the object alive
// between Detach() and AttachTo().
void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->parent()) object = object->parent();
    Scene* target = PersistentScene();
    if (object->scene() == target) return;
    std::unique_ptr<GameObject> owned = object->Detach();
    if (!owned) return;
    object->SetSceneRecursive(target);
    object->AttachTo(nullptr, std::move(owned));
}

// Tears down the latest scene first and the persistent one last. Dropped requests are never marked
// done.
void SceneManager::UnloadAll() {
    pending_.clear();
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) (*it)->DestroyAll();
    scenes_.clear();
    if (persistent_) persistent_->DestroyAll();
    persistent_.reset();
    active_ = nullptr;
}

}  // namespace Engine
