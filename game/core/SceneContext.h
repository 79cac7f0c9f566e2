#pragma once
// What the scene builders need from the running program: where content lives, what draws,
// where input comes from, and whether this is a headless run.
#include <filesystem>

namespace Engine {
class Renderer;
class Input;
class FontLibrary;
}  // namespace Engine

namespace Kestrel {
class PictureCache;
}

namespace Kestrel::Scenes {

struct SceneContext {
    std::filesystem::path assetsDir;
    std::filesystem::path dataDir;
    std::filesystem::path keysFile;        // where the Keys screen saves the lane keys; empty: nowhere
    Engine::Renderer* renderer = nullptr;  // null in a headless run that captures nothing
    Engine::Input* input = nullptr;
    Engine::FontLibrary* fonts = nullptr;
    PictureCache* pictures = nullptr;  // the renderer's pictures; null without a renderer
    bool headless = true;
    bool developmentControls = false;  // debug controls such as the gold hack
    // Extra seconds before the content database reports ready (tests of a slow start-up).
    float databaseExtraDelay = 0;

    static SceneContext& Current();
};

}  // namespace Kestrel::Scenes
