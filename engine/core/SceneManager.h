#pragma once
// Builds scenes by build index. A builder is the code that makes a scene's objects (the
// authored layout); loading runs it inside a build scope so Awake sees wired fields.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace Engine {

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    void Register(int buildIndex, std::string name, Builder builder);
    bool IsRegistered(int buildIndex) const { return builders_.count(buildIndex) > 0; }

    // Synchronous load: the scene exists when this returns.
    Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Asynchronous load: the scene is built at the start of the next frame (after platform
    // events) and the operation reports done from then on.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                   LoadSceneMode mode = LoadSceneMode::Single);

    Scene* ActiveScene() const { return active_; }
    void SetActiveScene(Scene* scene) { active_ = scene; }
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return scenes_; }
    // The scene that survives single loads; objects moved there live for the whole run.
    Scene* PersistentScene();
    void DontDestroyOnLoad(GameObject* object);
    // Scratch scene for objects made outside any loaded scene (tests, tools).
    Scene* DefaultScene();

    void ProcessPendingLoads();  // frame step 1
    void UnloadAll();

private:
    struct PendingLoad {
        int buildIndex;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
    };
    Scene* Build(int buildIndex, LoadSceneMode mode);
    std::map<int, std::pair<std::string, Builder>> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<PendingLoad> pending_;
};

}  // namespace Engine
