/*
 * Builds sprites from textures, PNG files and pixel canvases. Load and FromPixels have the
 * renderer make a texture and pass it to FromTexture, where a null texture ends as an empty
 * sprite. SubSprite shares the texture instead of copying it.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"
#include "engine/render/PixelCanvas.h"

namespace Engine {

Rect Sprite::uvRect() const {
    // Keeps the divisions below from dividing by zero.
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return {0, 0, 1, 1};
    float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    // A 64 x 32 cell at (64, 0) of a 256 x 128 texture gives {0.25, 0, 0.25, 0.25}.
    return {pixelRect.x / w, pixelRect.y / h, pixelRect.width / w, pixelRect.height / h};
}

Sprite Sprite::FromTexture(std::shared_ptr<Texture> texture, Vector2 pivot) {
    Sprite s;
    if (!texture) return s;
    // The size must be read before the move below empties the parameter.
    s.pixelRect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    s.texture = std::move(texture);
    s.pivot = pivot;
    return s;
}

Sprite Sprite::Load(Renderer& renderer, const std::string& pngPath, Vector2 pivot) {
    return FromTexture(renderer.LoadTexture(pngPath), pivot);
}

Sprite Sprite::FromPixels(Renderer& renderer, const PixelCanvas& pixels, Vector2 pivot) {
    if (pixels.empty()) {
        Log::Error("Render: a sprite was made from an empty picture");
        return {};
    }
    return FromTexture(renderer.CreateTexture(pixels.width(), pixels.height(), pixels.data()), pivot);
}

Sprite Sprite::SubSprite(const Rect& pixels, Vector2 pivot) const {
    Sprite s;
    s.texture = texture;
    s.pixelRect = pixels;
    s.pivot = pivot;
    return s;
}

}  // namespace Engine
