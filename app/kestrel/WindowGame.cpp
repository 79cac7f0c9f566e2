#include "app/kestrel/WindowGame.h"

#include <algorithm>
#include <cstdio>

#include "app/kestrel/ScreenTrace.h"
#include "app/kestrel/WindowEventPump.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/SdlInputSource.h"
#include "engine/platform/Vibration.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Window.h"

#if defined(__EMSCRIPTEN__)
#include "app/web/WebBridge.h"
#endif

namespace Kestrel::App {

std::unique_ptr<WindowGame> WindowGame::Open(Scenes::SessionOptions options, std::vector<Screenshot> shots,
                                             std::optional<double> seconds) {
    std::unique_ptr<WindowGame> game(new WindowGame());
    game->window_ = Engine::Window::Create();
    if (!game->window_) {
        std::fprintf(stderr, "kestrel: cannot open a window (no display?); try --headless\n");
        return nullptr;
    }
    game->inputSource_ = std::make_unique<Engine::SdlInputSource>(game->input_, *game->window_);
    Engine::VibrationService::SetHardwareEnabled(true);
    options.headless = false;
    game->session_ =
        std::make_unique<Scenes::GameSession>(std::move(options), &game->window_->renderer(), &game->input_);
    std::sort(shots.begin(), shots.end(), [](auto& a, auto& b) { return a.atSeconds < b.atSeconds; });
    game->shots_ = std::move(shots);
    game->seconds_ = seconds;
    return game;
}

WindowGame::~WindowGame() {
    trace_.reset();   // before the session it watches
    events_.reset();  // before the session whose application it feeds
#if defined(__EMSCRIPTEN__)
    WebBridge::Attach(nullptr, nullptr);
#endif
}

void WindowGame::TraceScreen() {
    trace_ = std::make_unique<ScreenTrace>(*session_, *window_);
}

void WindowGame::Start() {
    events_ = std::make_unique<WindowEventPump>(session_->app(), input_, *window_);
    session_->Start();
#if defined(__EMSCRIPTEN__)
    WebBridge::Attach(session_.get(), &window_->renderer());
#endif
}

bool WindowGame::Frame() {
    if (session_->app().QuitRequested()) return false;
    session_->RunFrame();
    stillFrames_ = window_->renderer().presentedLastFrame() ? 0 : stillFrames_ + 1;
    while (nextShot_ < shots_.size() && Engine::Time::unscaledTimeAsDouble() >= shots_[nextShot_].atSeconds) {
        if (!window_->renderer().SaveScreenshot(shots_[nextShot_].file)) ++screenshotFailures_;
        ++nextShot_;
    }
    return !(seconds_ && Engine::Time::unscaledTimeAsDouble() >= *seconds_);
}

// The window takes its input while it waits, so every event carries the moment it came. A still
// screen waits longer, until an event comes.
void WindowGame::Idle(double seconds) {
    if (stillFrames_ < STILL_AFTER_FRAMES || session_->app().FullFrameRateHeld()) {
        window_->IdleFor(seconds);
        return;
    }
    window_->IdleFor(seconds + STILL_FRAME_SECONDS - 1.0 / 60.0, true);
}

}  // namespace Kestrel::App
