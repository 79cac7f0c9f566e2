#pragma once
// Character icons: the head and shoulders of a skeleton in its setup pose, framed on a coloured
// disc with the dark outline, as the lobby's song rows (avatar) and the battle bar (icon) show them.
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/SdlRenderer.h"
#include "engine/skeleton/SkeletonData.h"

namespace Kestrel::Artgen {

class Icon {
public:
    struct Style {
        Engine::Color discTop, discBottom;  // the disc's gradient
        float outline = 0.045f;             // outline width as a share of the icon's size
    };

    // Draws at `size` x `size` pixels (transparent outside the disc). Renders big on the offscreen
    // canvas and averages down, so edges are smooth. False when the skeleton shows nothing.
    static bool Make(Engine::SdlRenderer& renderer,
                     const std::shared_ptr<const Engine::SkeletonData>& skeleton, const Style& style,
                     int size, Engine::PixelCanvas& out);
};

}  // namespace Kestrel::Artgen
