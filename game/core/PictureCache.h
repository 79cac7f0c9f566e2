#pragma once
// The pictures of the content directory, each loaded once through one renderer. The session
// makes one with its renderer and drops it before the renderer goes, so no picture outlives the
// renderer that made it nor reaches another one.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

namespace Kestrel {

class PictureCache {
public:
    PictureCache(Engine::Renderer& renderer, std::filesystem::path assetsDir);
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // `path` relative to the assets directory; an empty sprite when there is no such file (it is
    // not looked for again). A known path is found without copying it.
    const Engine::Sprite& Get(std::string_view path);
    int Loaded() const { return int(pictures_.size()); }

private:
    Engine::Renderer& renderer_;
    std::filesystem::path assetsDir_;
    std::map<std::string, Engine::Sprite, std::less<>> pictures_;
};

}  // namespace Kestrel
