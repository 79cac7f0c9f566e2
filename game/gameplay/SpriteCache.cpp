#include "game/gameplay/SpriteCache.h"

#include <filesystem>
#include <map>

#include "game/core/SceneContext.h"

namespace Kestrel {

const Engine::Sprite& SpriteCache::Get(const std::string& path) {
    static std::map<std::pair<Engine::Renderer*, std::string>, Engine::Sprite> cache;
    static const Engine::Sprite empty;
    const Scenes::SceneContext& context = Scenes::SceneContext::Current();
    if (!context.renderer || path.empty()) return empty;
    const auto key = std::make_pair(context.renderer, path);
    auto it = cache.find(key);
    if (it == cache.end()) {
        const std::filesystem::path file = context.assetsDir / path;
        Engine::Sprite sprite;
        if (std::filesystem::exists(file)) sprite = Engine::Sprite::Load(*context.renderer, file.string());
        it = cache.emplace(key, std::move(sprite)).first;
    }
    return it->second;
}

}  // namespace Kestrel
