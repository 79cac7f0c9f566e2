#pragma once
// What the lobby's authored "sprites" are: a picture when the content has one, else the colour
// the image's own shape is drawn in (row backgrounds, tab backgrounds, difficulty badges).
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Kestrel::UI::Lobby {

struct SpriteLook {
    Engine::Sprite sprite;
    Engine::Color color = Engine::Color::White();
    Engine::Color gradientColor = Engine::Color::White();
    bool gradient = false;

    static SpriteLook Of(Engine::Color c) { return {{}, c, c, false}; }
    static SpriteLook Vertical(Engine::Color top, Engine::Color bottom) { return {{}, top, bottom, true}; }

    void ApplyTo(Engine::UI::Image* image) const {
        if (!image) return;
        image->sprite = sprite;
        image->color = sprite.valid() ? Engine::Color::White() : color;
        image->gradient = gradient ? Engine::Fill::Kind::Vertical : Engine::Fill::Kind::Solid;
        image->gradientColor = gradientColor;
    }
    bool Matches(const Engine::UI::Image* image) const {
        if (!image) return false;
        if (sprite.valid()) return image->sprite.texture == sprite.texture;
        return image->color == color && !image->sprite.valid();
    }
};

}  // namespace Kestrel::UI::Lobby
