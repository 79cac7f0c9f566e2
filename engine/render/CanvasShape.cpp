/*
 * Holds the process's one canvas height, starting at CANVAS_HEIGHT; each write is clamped.
 */
#include "engine/render/CanvasShape.h"

namespace Engine {

namespace {
int g_canvasHeight = CANVAS_HEIGHT;
}

int CanvasHeight() {
    return g_canvasHeight;
}

void SetCanvasHeight(int height) {
    g_canvasHeight = std::clamp(height, CANVAS_HEIGHT, CANVAS_MAX_HEIGHT);
}

}  // namespace Engine
