/*
 * Looks pictures up by relative path and loads them on first request, storing misses as empty
 * sprites so the disk is checked once per path.
 */
#include "game/core/PictureCache.h"

#include <system_error>

namespace Kestrel {

PictureCache::PictureCache(Engine::Renderer& renderer, std::filesystem::path assetsDir)
    : renderer_(renderer), assetsDir_(std::move(assetsDir)) {}

const Engine::Sprite& PictureCache::Get(std::string_view path) {
    auto it = pictures_.find(path);
    if (it == pictures_.end()) {
        const std::filesystem::path file = assetsDir_ / path;
        Engine::Sprite sprite;
        std::error_code error;
        if (!path.empty() && std::filesystem::is_regular_file(file, error))
            sprite = Engine::Sprite::Load(renderer_, file.string());
        // Only a miss copies the path into a key. Map nodes do not move, so references returned
        // earlier stay valid after this insertion.
        it = pictures_.emplace(std::string(path), std::move(sprite)).first;
    }
    return it->second;
}

}  // namespace Kestrel
