#pragma once
// The logical canvas's shape. It is always CANVAS_WIDTH (1080) units wide and from CANVAS_HEIGHT
// (1920, 9:16) to CANVAS_MAX_HEIGHT (2520, 9:21) tall: a taller screen or window gets a taller
// canvas (screens anchor their top and bottom bars to its edges and extend their backgrounds), a
// wider one keeps 9:16 and letterboxes. The height now is one value for the process: the window's
// renderer follows its window's shape, a headless run keeps the height it was started with.
#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace Engine {

inline constexpr int CANVAS_MAX_HEIGHT = 2520;

// The height of a canvas CANVAS_WIDTH wide with the shape of `width` x `height`, in range.
inline int CanvasHeightFor(float width, float height) {
    if (!(width > 0) || !(height > 0)) return CANVAS_HEIGHT;
    const double tall = std::floor(double(CANVAS_WIDTH) * height / width + 0.5);
    return int(std::clamp(tall, double(CANVAS_HEIGHT), double(CANVAS_MAX_HEIGHT)));
}

// The canvas's height now, and a new one (brought into range).
int CanvasHeight();
void SetCanvasHeight(int height);

}  // namespace Engine
