#include "engine/render/Window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace Engine {

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Errorf("Window", "no display: {}", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!w->window_) {
        Log::Errorf("Window", "cannot open the window: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    w->fullscreen_ = options.fullscreen;
    SDL_SetWindowMinimumSize(w->window_, 135, 240);
    w->renderer_ = SdlRenderer::CreateForWindow(w->window_, options.vsync);
    if (!w->renderer_) return nullptr;  // the destructor closes the window
    return w;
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
        // it wakes) or the time is up.
        const int ms = int(left * 1000.0);
        if (ms < 1) return;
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
