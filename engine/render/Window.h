#pragma once
// The game's desktop window: an SDL window with its renderer (vsync, resizable, F11 fullscreen),
// the portrait canvas letterboxed into whatever size it has. It opens as large as fits the
// display (WindowFit), or at the size asked for made to fit. PumpEvents turns SDL's events into
// PlatformEvents and hands every event to listeners (the input source).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Letterbox.h"
#include "engine/render/PlatformEvents.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/WindowFit.h"

union SDL_Event;

namespace Engine {

struct WindowOptions {
    std::string title = "Kestrel";
    // 0 x 0: the largest portrait window the display takes; any other size is made to fit it.
    WindowSize size;
    bool vsync = true;
    bool fullscreen = false;
};

class Window {
public:
    using Listener = std::function<void(const SDL_Event&)>;

    // Null, with why in `error` (for the player), when there is no display or SDL cannot make the
    // window. SDL falling back to drawing off-screen or nowhere, for want of a display, counts
    // as no display: nobody would see the game. Those drivers are used only when SDL_VIDEODRIVER
    // asks for them by name.
    static std::unique_ptr<Window> Create(const WindowOptions& options = {}, std::string* error = nullptr);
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
    // The size the window had when it last stood as an ordinary window (not fullscreen,
    // maximised or minimised), and whether the player changed it from the size it opened at.
    WindowSize normalSize() const { return normalSize_; }
    bool resizedByPlayer() const { return normalSize_ != openedSize_; }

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
    struct Placement {
        int x, y;
        WindowSize size;
    };
    // Where a window of `asked` size (0 x 0: as large as fits) goes: centred in the usable area
    // of `display`, its frame included.
    static Placement Place(WindowSize asked, int display, WindowFrame frame);
    // Fits the window with its frame once the window manager tells the frame's size (asked a
    // few frames running after the window opens; nothing when there is no frame).
    void FitFrame();
    void NoteSize();

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    PlatformEvents events_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 0;
    bool fullscreen_ = false, minimized_ = false, focused_ = true;
    WindowSize openedSize_, normalSize_;
    WindowSize askedSize_;
    static constexpr int FRAME_POLLS = 120;
    int framePolls_ = 0;
};

}  // namespace Engine
