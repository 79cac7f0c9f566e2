/*
 * Translates SDL events into calls on an Input. Pointer positions pass through ToCanvas, which
 * asks for the window size anew each time, so a resize counts from the next event on. Presses and
 * releases also carry a steady-clock time worked out from SDL's stamp. A finger keeps its pointer
 * id in fingers_ from touch down until it lifts or the window loses focus. Events come from a
 * window listener or from a caller of Handle.
 */
#include "engine/input/SdlInputSource.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "engine/render/Letterbox.h"
#include "engine/render/Window.h"

namespace Engine {

SdlInputSource::SdlInputSource(Input& input, std::function<Vector2()> windowSize)
    : input_(input), windowSize_(std::move(windowSize)) {
    fingers_.reserve(10);
}

SdlInputSource::SdlInputSource(Input& input, Window& window)
    : SdlInputSource(input, [&window] {
          return Vector2{static_cast<float>(window.width()), static_cast<float>(window.height())};
      }) {
    window_ = &window;
    // The listener captures this, so the destructor has to remove it, and the window must outlive
    // this object.
    listener_ = window.AddListener([this](const SDL_Event& e) { Handle(e); });
}

SdlInputSource::~SdlInputSource() {
    if (window_) window_->RemoveListener(listener_);
}

Vector2 SdlInputSource::ToCanvas(Vector2 p) const {
    Vector2 size = windowSize_();
    return Letterbox::Fit(size.x, size.y).ToCanvas(p);
}

namespace {
// SDL stamps an event in whole milliseconds of its own tick count when it takes the event in;
// moved onto the steady clock the frame stamps use by its age now.
int64_t SteadyTimeNs(uint32_t sdlTicks) {
    const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
    // Unsigned subtraction stays right when the 32-bit tick count wraps. A stamp slightly ahead of
    // the clock gives a huge age, which fails the 60-second check and becomes now; one 5 ms old
    // gives now minus 5,000,000 ns.
    const uint32_t age = uint32_t(SDL_GetTicks()) - sdlTicks;
    return age < 60'000 ? now - int64_t(age) * 1'000'000 : now;
}
}  // namespace

// An unknown finger gives -2 unless `create` is set, which stays clear of the mouse's -1. A new
// finger takes the lowest free id: with 0 and 1 held, lifting 0 gives the next finger 0.
int SdlInputSource::FingerPointer(int64_t finger, bool create) {
    for (const auto& [f, id] : fingers_)
        if (f == finger) return id;
    if (!create) return -2;
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& p) { return p.second == id; }))
        ++id;
    fingers_.emplace_back(finger, id);
    return id;
}

void SdlInputSource::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            Vector2 at = ToCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            if (e.type == SDL_MOUSEBUTTONDOWN)
                input_.PointerDown(Input::MOUSE, at, SteadyTimeNs(e.button.timestamp));
            else
                input_.PointerUp(Input::MOUSE, at, SteadyTimeNs(e.button.timestamp));
            return;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            input_.PointerMove(Input::MOUSE,
                               ToCanvas({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
            return;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            float dy = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
            // The wheel acts at the mouse position Input holds, or at the canvas centre when it
            // has none.
            auto at = input_.PointerPosition(Input::MOUSE);
            input_.Wheel(dy, at ? *at : Vector2{CANVAS_WIDTH * 0.5f, CANVAS_HEIGHT * 0.5f});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse pretending to be a finger
            // Finger coordinates are fractions of the window: 0.5 across a 1280-wide window
            // becomes 640 before the letterbox mapping.
            Vector2 size = windowSize_();
            Vector2 at = ToCanvas({e.tfinger.x * size.x, e.tfinger.y * size.y});
            int64_t finger = static_cast<int64_t>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                input_.PointerDown(FingerPointer(finger, true), at, SteadyTimeNs(e.tfinger.timestamp));
            } else if (e.type == SDL_FINGERMOTION) {
                int id = FingerPointer(finger, false);
                if (id >= 0) input_.PointerMove(id, at);
            } else {
                int id = FingerPointer(finger, false);
                if (id < 0) return;
                input_.PointerUp(id, at, SteadyTimeNs(e.tfinger.timestamp));
                // Forgotten only after PointerUp has used the id, which is then free for another
                // finger.
                std::erase_if(fingers_, [finger](const auto& p) { return p.first == finger; });
            }
            return;
        }
        case SDL_KEYDOWN:
            input_.KeyDown(KeyFromSdl(e.key.keysym.scancode), e.key.repeat != 0,
                           SteadyTimeNs(e.key.timestamp));
            return;
        case SDL_KEYUP:
            input_.KeyUp(KeyFromSdl(e.key.keysym.scancode), SteadyTimeNs(e.key.timestamp));
            return;
        case SDL_TEXTINPUT:
            input_.TextEntered(e.text.text);
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input_.ReleaseAll();
                // A finger still down is now unknown, so its later motion and lift are dropped.
                fingers_.clear();
            }
            return;
        default:
            return;
    }
}

}  // namespace Engine
