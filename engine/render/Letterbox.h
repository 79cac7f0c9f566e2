#pragma once
// Where the logical canvas sits inside a target of another size: scaled to fit, centred, with bars
// on the two sides that are left over. Used to draw the canvas into the window and to map pointer
// positions in the window back to canvas units. A target taller than 9:16 gets a taller canvas (up
// to 9:21, see CanvasShape.h), so only a wider or a still taller one has bars.
#include <algorithm>

#include "engine/core/Math.h"
#include "engine/render/CanvasShape.h"

namespace Engine {

struct Letterbox {
    float scale = 1;  // target units per canvas unit
    float offsetX = 0, offsetY = 0;
    float canvasWidth = CANVAS_WIDTH, canvasHeight = CANVAS_HEIGHT;  // the canvas placed, in its units

    // The canvas of the target's own shape.
    static Letterbox Fit(float targetWidth, float targetHeight) {
        return Fit(targetWidth, targetHeight, CANVAS_WIDTH,
                   float(CanvasHeightFor(targetWidth, targetHeight)));
    }

    static Letterbox Fit(float targetWidth, float targetHeight, float canvasWidth, float canvasHeight) {
        Letterbox box;
        box.canvasWidth = canvasWidth;
        box.canvasHeight = canvasHeight;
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
    constexpr Rect CanvasInTarget() const {
        return {offsetX, offsetY, canvasWidth * scale, canvasHeight * scale};
    }
};

}  // namespace Engine
