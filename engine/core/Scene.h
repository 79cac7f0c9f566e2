#pragma once
// A scene: the root objects built by its builder. Scenes are addressed by build index.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* FindRoot(const std::string& name) const;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Application;
    void DestroyAll();
    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

enum class LoadSceneMode { Single, Additive };

// The handle of an asynchronous scene load: done once the scene has been built.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    int buildIndex = -1;
};

}  // namespace Engine
