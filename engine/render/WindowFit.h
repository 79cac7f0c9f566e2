#pragma once
// How big the window opens: the portrait canvas's shape (9:16) as large as the display's usable
// area takes (the desktop minus its panels), the window's frame (title bar, borders) included, so
// that a laptop screen shows the whole game; or the size the player chose last time, made no
// larger than the display allows. Sizes are in window coordinates.
#include <algorithm>

#include "engine/render/Renderer.h"

namespace Engine {

struct WindowSize {
    int width = 0, height = 0;
    bool operator==(const WindowSize&) const = default;
};

// What the window manager adds around the window's own area.
struct WindowFrame {
    int top = 0, left = 0, bottom = 0, right = 0;
};

struct WindowFit {
    // The smallest window the game allows: an eighth of the canvas.
    static constexpr WindowSize MINIMUM{CANVAS_WIDTH / 8, CANVAS_HEIGHT / 8};

    // The room inside `usable` once the frame is around it.
    static WindowSize Room(WindowSize usable, WindowFrame frame) {
        return {std::max(usable.width - frame.left - frame.right, MINIMUM.width),
                std::max(usable.height - frame.top - frame.bottom, MINIMUM.height)};
    }

    // The largest 9:16 window (in whole units, the nearest to the shape) that fits `usable` with
    // its frame.
    static WindowSize Portrait(WindowSize usable, WindowFrame frame) {
        const WindowSize room = Room(usable, frame);
        const int height = std::min(room.height, room.width * CANVAS_HEIGHT / CANVAS_WIDTH);
        const int width = std::min(room.width, (height * CANVAS_WIDTH + CANVAS_HEIGHT / 2) / CANVAS_HEIGHT);
        return {std::max(width, MINIMUM.width), std::max(height, MINIMUM.height)};
    }

    // A size the player chose, no larger than fits `usable` with its frame and no smaller than
    // the minimum.
    static WindowSize Clamp(WindowSize chosen, WindowSize usable, WindowFrame frame) {
        const WindowSize room = Room(usable, frame);
        return {std::clamp(chosen.width, MINIMUM.width, room.width),
                std::clamp(chosen.height, MINIMUM.height, room.height)};
    }
};

}  // namespace Engine
