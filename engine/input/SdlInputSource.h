#pragma once
// Turns SDL's mouse, touch, wheel and key events into Input calls in canvas coordinates, mapping
// window positions back through the letterbox. Each touch finger becomes its own pointer (ids 0,
// 1, ... reused lowest first) so two fingers can hold two lanes; the mouse is pointer -1. SDL's
// mouse events synthesised from touches are ignored so a finger is never counted twice.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

union SDL_Event;

namespace Engine {

class Window;

class SdlInputSource {
public:
    // `windowSize` gives the window's size in window coordinates (mouse units).
    SdlInputSource(Input& input, std::function<Vector2()> windowSize);
    // Listens to the window's event pump until destroyed.
    SdlInputSource(Input& input, Window& window);
    ~SdlInputSource();
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    void Handle(const SDL_Event& e);

private:
    Vector2 ToCanvas(Vector2 windowPoint) const;
    int FingerPointer(int64_t finger, bool create);

    Input& input_;
    std::function<Vector2()> windowSize_;
    Window* window_ = nullptr;
    int listener_ = 0;
    std::vector<std::pair<int64_t, int>> fingers_;
};

}  // namespace Engine
