/*
 * Paints the coin icon in memory and later turns it into a sprite. Create needs no renderer;
 * Upload does, and may be called repeatedly.
 */
#include "game/content/DataTexture.h"

#include "engine/render/Renderer.h"

namespace Kestrel {

DataTexture DataTexture::Create() {
    // A chunky gold coin: dark outline, orange rim, gold face, an embossed bar and a shine.
    constexpr int SIZE = 96;
    auto pixels = std::make_shared<Engine::PixelCanvas>(SIZE, SIZE);
    const Engine::Vector2 c{SIZE * 0.5f, SIZE * 0.5f};
    pixels->FillCircle(c, 47, Engine::Color::Hex(0x0B0818));
    // Radius 42 over 47 leaves a dark ring 5 pixels wide.
    pixels->FillCircle(c, 42, Engine::Color::Hex(0xFF9F1C));
    // Shifted up and left, so the orange rim looks thicker at the lower right.
    pixels->FillCircle({c.x - 2, c.y - 2}, 38, Engine::Color::Hex(0xFFC83D));
    pixels->FillRoundedRect({c.x - 6, c.y - 20, 12, 38}, 5, Engine::Color::Hex(0xFF9F1C));
    pixels->FillCircle({c.x - 16, c.y - 17}, 7, Engine::Color(1, 1, 1, 0.75f));
    DataTexture data;
    data.iconCoinPixels = std::move(pixels);
    return data;
}

void DataTexture::Upload(Engine::Renderer* renderer) {
    // An existing sprite is kept, so later calls do no work.
    if (!renderer || !iconCoinPixels || IconCoinLuckyWheel) return;
    IconCoinLuckyWheel = Engine::Sprite::FromPixels(*renderer, *iconCoinPixels);
}

}  // namespace Kestrel
