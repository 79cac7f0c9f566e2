#pragma once
// Pictures of the content directory, from the running session's picture cache (loaded once per
// path through its renderer). Headless runs without a renderer get empty sprites, and the shapes
// drawn in their place.
#include <string>

#include "engine/render/Sprite.h"

namespace Kestrel {

class SpriteCache {
public:
    // `path` relative to the assets directory; empty when there is no renderer or no such file.
    static const Engine::Sprite& Get(const std::string& path);
};

}  // namespace Kestrel
