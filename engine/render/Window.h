#pragma once
// The game's desktop window: an SDL window with its renderer (vsync, resizable, F11 fullscreen),
// the portrait canvas letterboxed into whatever size it has. PumpEvents turns SDL's events into
// PlatformEvents and hands every event to listeners (the input source).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Letterbox.h"
#include "engine/render/PlatformEvents.h"
#include "engine/render/SdlRenderer.h"

union SDL_Event;

namespace Engine {

struct WindowOptions {
    std::string title = "Kestrel";
    int width = 540, height = 960;  // half the canvas fits most desktop screens
    bool vsync = true;
    bool fullscreen = false;
};

class Window {
public:
    using Listener = std::function<void(const SDL_Event&)>;

    // Null with a log line when there is no display or SDL cannot make the window.
    static std::unique_ptr<Window> Create(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SdlRenderer& renderer() { return *renderer_; }
    PlatformEvents& events() { return events_; }

    // Frame step 1: polls every pending SDL event.
    void PumpEvents();
    // Waits `seconds` between frames while taking the system's input in as it comes, so each
    // event is stamped near the moment it came (SDL stamps an event when it takes it in); the
    // events wait in SDL's queue for the next PumpEvents. With `untilEvent` it returns as soon as
    // an event is waiting.
    void IdleFor(double seconds, bool untilEvent = false);
    int AddListener(Listener listener);
    void RemoveListener(int id);

    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    bool fullscreen() const { return fullscreen_; }
    bool minimized() const { return minimized_; }
    bool focused() const { return focused_; }

    // Window size in window coordinates (what mouse events use).
    int width() const;
    int height() const;
    // The canvas inside the window, in window coordinates; maps pointers back to the canvas.
    Letterbox letterbox() const;
    Vector2 WindowToCanvas(Vector2 windowPoint) const { return letterbox().ToCanvas(windowPoint); }

    SDL_Window* sdl() const { return window_; }

private:
    Window() = default;
    void Handle(const SDL_Event& e);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    PlatformEvents events_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 0;
    bool fullscreen_ = false, minimized_ = false, focused_ = true;
};

}  // namespace Engine
