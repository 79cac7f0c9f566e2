/*
 * Forwards picture lookups to the current scene context's cache.
 */
#include "game/gameplay/SpriteCache.h"

#include "game/core/PictureCache.h"
#include "game/core/SceneContext.h"

namespace Kestrel {

const Engine::Sprite& SpriteCache::Get(const std::string& path) {
    // Static, so the returned reference stays valid after the call.
    static const Engine::Sprite empty;
    PictureCache* pictures = Scenes::SceneContext::Current().pictures;
    return pictures ? pictures->Get(path) : empty;
}

}  // namespace Kestrel
