#include "engine/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "engine/core/Log.h"

namespace Engine {

namespace {
// SDL's last resorts where it finds no display: what they draw, nobody sees.
bool DrawsForNobody(const char* driver) {
    return driver && (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
}

// Whether SDL_VIDEODRIVER (a name, or names with commas between) asks for `driver`.
bool AskedFor(const char* driver) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!asked || !driver) return false;
    const std::string list = asked;
    for (size_t from = 0; from <= list.size();) {
        const size_t comma = std::min(list.find(',', from), list.size());
        if (SDL_strcasecmp(list.substr(from, comma - from).c_str(), driver) == 0) return true;
        from = comma + 1;
    }
    return false;
}

std::string NoDisplay() {
    const char* x = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if ((!x || !*x) && (!wayland || !*wayland)) return "there is no display (DISPLAY is not set)";
    return std::string("there is no display (DISPLAY ") + (x && *x ? x : "") +
           (wayland && *wayland ? std::string(", WAYLAND_DISPLAY ") + wayland : std::string()) +
           " cannot be reached)";
}
}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    auto fail = [error](std::string why) -> std::unique_ptr<Window> {
        Log::Errorf("Window", "{}", why);
        if (error) *error = std::move(why);
        return nullptr;
    };
    // The click that gives the window back its focus counts: SDL drops a press that comes within
    // milliseconds of the focus, so a player's click on Resume after switching back to the game
    // (or a click-to-focus desktop's first click) would do nothing.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(NoDisplay() + ": " + SDL_GetError());
    const char* driver = SDL_GetCurrentVideoDriver();
    if (DrawsForNobody(driver) && !AskedFor(driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail(NoDisplay());
    }
    std::unique_ptr<Window> w(new Window());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const Placement first = Place(options.size, 0, {});
    w->window_ =
        SDL_CreateWindow(options.title.c_str(), first.x, first.y, first.size.width, first.size.height, flags);
    if (!w->window_) {
        const std::string why = std::string("cannot open the window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail(why);
    }
    w->fullscreen_ = options.fullscreen;
    SDL_SetWindowMinimumSize(w->window_, WindowFit::MINIMUM.width, WindowFit::MINIMUM.height);
    w->NoteSize();
    w->openedSize_ = w->normalSize_;
    // The window manager frames the window once it is up, and says how thick the frame is a
    // moment later: the window is made to fit with it then.
    if (!options.fullscreen) {
        w->askedSize_ = options.size;
        w->framePolls_ = FRAME_POLLS;
        w->FitFrame();
    }
    w->renderer_ = SdlRenderer::CreateForWindow(w->window_, options.vsync);
    if (!w->renderer_) return fail("cannot draw into the window: " + std::string(SDL_GetError()));
    return w;
}

Window::Placement Window::Place(WindowSize asked, int display, WindowFrame frame) {
    const bool given = asked.width > 0 && asked.height > 0;
    // Half the canvas, centred, where the display is not known (a page sizes its canvas itself).
    Placement out{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                  given ? asked : WindowSize{CANVAS_WIDTH / 2, CANVAS_HEIGHT / 2}};
#if defined(__EMSCRIPTEN__)
    (void)display;
    (void)frame;
#else
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(std::max(display, 0), &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return out;
    const WindowSize area{usable.w, usable.h};
    out.size = given ? WindowFit::Clamp(asked, area, frame) : WindowFit::Portrait(area, frame);
    out.x = usable.x + frame.left + (usable.w - frame.left - frame.right - out.size.width) / 2;
    out.y = usable.y + frame.top + (usable.h - frame.top - frame.bottom - out.size.height) / 2;
#endif
    return out;
}

void Window::FitFrame() {
    if (framePolls_ == 0) return;
    --framePolls_;
    WindowFrame frame;
    if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0 ||
        frame.top + frame.left + frame.bottom + frame.right == 0)
        return;
    framePolls_ = 0;
    // A size the player gave it meanwhile stays.
    if (fullscreen_ || resizedByPlayer()) return;
    const Placement framed = Place(askedSize_, SDL_GetWindowDisplayIndex(window_), frame);
    if (framed.size != normalSize_) SDL_SetWindowSize(window_, framed.size.width, framed.size.height);
    SDL_SetWindowPosition(window_, framed.x, framed.y);
    NoteSize();
    openedSize_ = normalSize_;
}

void Window::NoteSize() {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if (fullscreen_ || (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN)) != 0)
        return;
    SDL_GetWindowSize(window_, &normalSize_.width, &normalSize_.height);
}

Window::~Window() {
    renderer_.reset();
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

int Window::AddListener(Listener listener) {
    listeners_.emplace_back(++nextListener_, std::move(listener));
    return nextListener_;
}

void Window::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Window::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        Handle(e);
        for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i].second(e);
    }
    FitFrame();
}

void Window::IdleFor(double seconds, bool untilEvent) {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 end = SDL_GetPerformanceCounter() + Uint64(std::max(0.0, seconds) * double(frequency));
    for (;;) {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= end) return;
        const double left = double(end - now) / double(frequency);
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
            if (untilEvent) return;
            // Events wait for the next frame: take in the ones after them every millisecond.
            if (left < 0.001) return;
            SDL_Delay(1);
            SDL_PumpEvents();
            continue;
        }
        // Nothing waiting: sleep until the system has an event (SDL takes it in, and stamps it, as
        // it wakes) or the time is up. SDL counts whole milliseconds: the rest is slept out
        // finely, so a wait for something due ends when it is due, not up to a millisecond before.
        const int ms = int(left * 1000.0);
        if (ms < 1) {
            std::this_thread::sleep_for(std::chrono::nanoseconds(int64_t(left * 1e9)));
            return;
        }
        SDL_WaitEventTimeout(nullptr, ms);
    }
}

void Window::Handle(const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
        events_.Push({PlatformEventType::Quit});
        return;
    }
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
        ToggleFullscreen();
        return;
    }
    if (e.type != SDL_WINDOWEVENT || e.window.windowID != SDL_GetWindowID(window_)) return;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            events_.Push({PlatformEventType::FocusGained});
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            events_.Push({PlatformEventType::FocusLost});
            break;
        // A hidden window is out of sight as a minimised one is (a window manager hides what it
        // minimises; without one, unmapping the window is the only way to put it away).
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            if (!minimized_) events_.Push({PlatformEventType::Minimized});
            minimized_ = true;
            break;
        // Window managers differ in which of these follows un-minimising; only the first counts.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (minimized_) events_.Push({PlatformEventType::Restored});
            minimized_ = false;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            NoteSize();
            renderer_->InvalidateOutput();
            events_.Push({PlatformEventType::Resized, e.window.data1, e.window.data2});
            break;
        // What was on screen may be gone (another window over it): the next frame presents again.
        case SDL_WINDOWEVENT_EXPOSED:
            renderer_->InvalidateOutput();
            break;
        default:
            break;
    }
}

void Window::SetFullscreen(bool on) {
    if (on == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warningf("Window", "cannot switch fullscreen: {}", SDL_GetError());
        return;
    }
    fullscreen_ = on;
    PlatformEvent e{PlatformEventType::FullscreenChanged};
    e.fullscreen = on;
    events_.Push(e);
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

Letterbox Window::letterbox() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return Letterbox::Fit(static_cast<float>(w), static_cast<float>(h));
}

}  // namespace Engine
