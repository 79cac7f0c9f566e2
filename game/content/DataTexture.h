#pragma once
// Shared pictures of the reward screens: the coin icon of the lucky wheel's gold slots. The
// pixels are drawn when the content loads; the sprite is made once a renderer is there.
#include <memory>

#include "engine/render/PixelCanvas.h"
#include "engine/render/Sprite.h"

namespace Engine {
class Renderer;
}

namespace Kestrel {

struct DataTexture {
    Engine::Sprite IconCoinLuckyWheel;
    std::shared_ptr<Engine::PixelCanvas> iconCoinPixels;

    static DataTexture Create();
    // Makes the sprites from the pixels (nothing without a renderer).
    void Upload(Engine::Renderer* renderer);
};

}  // namespace Kestrel
