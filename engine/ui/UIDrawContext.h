#pragma once
// What a graphic draws with. The painter's transform is already the graphic's world matrix, so a
// graphic draws its local rectangle (relative to its pivot); the painter's tint carries the
// combined CanvasGroup alpha. Scratch buffers are shared and kept, so drawing allocates nothing
// once they have grown.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Painter.h"

namespace Engine::UI {

struct UIDrawContext {
    Painter& painter;
    FontLibrary* fonts = nullptr;  // null: text is not drawn
    float alpha = 1;
    std::vector<Vector2> scratch, scratch2;
};

}  // namespace Engine::UI
