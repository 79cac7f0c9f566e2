#pragma once
// Where the logical canvas sits inside a target of another size: scaled to fit, centred, with bars
// on the two sides that are left over. Used to draw the canvas into the window and to map pointer
// positions in the window back to canvas units.
#include <algorithm>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace Engine {

struct Letterbox {
    float scale = 1;  // target units per canvas unit
    float offsetX = 0, offsetY = 0;

    static Letterbox Fit(float targetWidth, float targetHeight, float canvasWidth = CANVAS_WIDTH,
                         float canvasHeight = CANVAS_HEIGHT) {
        Letterbox box;
        if (targetWidth <= 0 || targetHeight <= 0 || canvasWidth <= 0 || canvasHeight <= 0) return box;
        box.scale = std::min(targetWidth / canvasWidth, targetHeight / canvasHeight);
        box.offsetX = (targetWidth - canvasWidth * box.scale) * 0.5f;
        box.offsetY = (targetHeight - canvasHeight * box.scale) * 0.5f;
        return box;
    }

    // Points in the bars map outside 0..canvas size; callers decide what a miss means.
    constexpr Vector2 ToCanvas(Vector2 target) const {
        return {(target.x - offsetX) / scale, (target.y - offsetY) / scale};
    }
    constexpr Vector2 FromCanvas(Vector2 canvas) const {
        return {canvas.x * scale + offsetX, canvas.y * scale + offsetY};
    }
    constexpr Rect CanvasInTarget(float canvasWidth = CANVAS_WIDTH,
                                  float canvasHeight = CANVAS_HEIGHT) const {
        return {offsetX, offsetY, canvasWidth * scale, canvasHeight * scale};
    }
};

}  // namespace Engine
