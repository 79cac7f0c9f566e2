#pragma once
// A picture to draw: a texture, the pixel rectangle of it that is the picture (atlases hold many),
// and a pivot (0..1 of the picture, (0,0) top-left) that positions and rotations refer to.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace Engine {

class PixelCanvas;

struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect pixelRect;  // in texture pixels
    Vector2 pivot{0.5f, 0.5f};

    bool valid() const { return texture != nullptr && pixelRect.width > 0 && pixelRect.height > 0; }
    explicit operator bool() const { return valid(); }
    // Native size: one canvas unit per pixel.
    Vector2 size() const { return {pixelRect.width, pixelRect.height}; }
    float width() const { return pixelRect.width; }
    float height() const { return pixelRect.height; }
    // Texture coordinates (0..1) of the picture.
    Rect uvRect() const;

    // The whole of a texture.
    static Sprite FromTexture(std::shared_ptr<Texture> texture, Vector2 pivot = {0.5f, 0.5f});
    // An empty sprite (and a log line naming the file) when the PNG cannot be loaded.
    static Sprite Load(Renderer& renderer, const std::string& pngPath, Vector2 pivot = {0.5f, 0.5f});
    static Sprite FromPixels(Renderer& renderer, const PixelCanvas& pixels, Vector2 pivot = {0.5f, 0.5f});
    // A part of this sprite's texture, e.g. one cell of an atlas.
    Sprite SubSprite(const Rect& pixels, Vector2 pivot = {0.5f, 0.5f}) const;
};

}  // namespace Engine
