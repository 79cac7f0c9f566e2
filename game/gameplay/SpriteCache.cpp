#include "game/gameplay/SpriteCache.h"

#include <filesystem>
#include <map>

#include "game/core/SceneContext.h"

namespace Kestrel {

const Engine::Sprite& SpriteCache::Get(const std::string& path) {
    // By renderer, then by path: pictures are looked up every frame they are drawn, and a lookup
    // by the path itself copies no key.
    static std::map<Engine::Renderer*, std::map<std::string, Engine::Sprite, std::less<>>> cache;
    static const Engine::Sprite empty;
    const Scenes::SceneContext& context = Scenes::SceneContext::Current();
    if (!context.renderer || path.empty()) return empty;
    auto& pictures = cache[context.renderer];
    auto it = pictures.find(path);
    if (it == pictures.end()) {
        const std::filesystem::path file = context.assetsDir / path;
        Engine::Sprite sprite;
        if (std::filesystem::exists(file)) sprite = Engine::Sprite::Load(*context.renderer, file.string());
        it = pictures.emplace(path, std::move(sprite)).first;
    }
    return it->second;
}

}  // namespace Kestrel
