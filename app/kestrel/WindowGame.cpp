/*
 * Ties the window, the session and the work around each frame together. Open builds the parts,
 * Start connects the window's events and starts the session, then the loop calls Frame until it
 * returns false, with Idle spending the time between frames. ExitCode reports on the screenshots
 * Frame took or never reached. The pace is shared: events and running imports wake it, and Idle
 * asks it how long to wait.
 */
#include "app/kestrel/WindowGame.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "app/kestrel/ScreenTrace.h"
#include "app/kestrel/SongDrop.h"
#include "app/kestrel/WindowEventPump.h"
#include "app/kestrel/WindowPace.h"
#include "app/kestrel/WindowSizeSetting.h"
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
    // The constructor is private, so make_unique cannot be used here.
    std::unique_ptr<WindowGame> game(new WindowGame());
    std::string why;
    Engine::WindowOptions windowOptions;
    windowOptions.size = WindowSizeSetting::Remembered();
    game->window_ = Engine::Window::Create(windowOptions, &why);
    if (!game->window_) {
        std::fprintf(stderr, "kestrel: cannot open a window: %s; run with --headless to play without one\n",
                     why.c_str());
        return nullptr;
    }
    game->inputSource_ = std::make_unique<Engine::SdlInputSource>(game->input_, *game->window_);
    Engine::VibrationService::SetHardwareEnabled(true);
    options.headless = false;
    // Takes its folders from options before the next statement moves options into the session.
    game->drop_ = std::make_unique<SongDrop>(options.assetsDir, options.dataDir);
    game->session_ =
        std::make_unique<Scenes::GameSession>(std::move(options), &game->window_->renderer(), &game->input_);
    game->pace_ = std::make_unique<WindowPace>(game->session_->app());
    // Frame looks only at the shot nextShot_ points to, so they must be in order of time.
    std::sort(shots.begin(), shots.end(), [](auto& a, auto& b) { return a.atSeconds < b.atSeconds; });
    game->shots_ = std::move(shots);
    game->seconds_ = seconds;
    return game;
}

// After this body the members go in reverse order of declaration: drop_ first, which waits for a
// running import, and window_ last, after the session that draws with its renderer.
WindowGame::~WindowGame() {
    if (window_) WindowSizeSetting::Remember(*window_);
    trace_.reset();   // before the session it watches
    events_.reset();  // before the session whose application it feeds
#if defined(__EMSCRIPTEN__)
    // The bridge must not keep pointers to a session and renderer that are about to go.
    WebBridge::Attach(nullptr, nullptr);
#endif
}

void WindowGame::TraceScreen() {
    trace_ = std::make_unique<ScreenTrace>(*session_, *window_);
    trace_->ShowPace([this] { return Resting(); });
}

void WindowGame::Start() {
    events_ = std::make_unique<WindowEventPump>(session_->app(), input_, *window_);
    // A person's touch, key or mouse move, or a change to the window, brings the full rate back.
    window_->AddListener([this](const SDL_Event& e) {
        pace_->Heard(e);
        if (e.type == SDL_DROPFILE && e.drop.file) {
            drop_->Drop(e.drop.file);
            // SDL leaves the path's memory to whoever receives the event. Drop has made its own
            // copy by now.
            SDL_free(e.drop.file);
        }
    });
    session_->Start();
#if defined(__EMSCRIPTEN__)
    WebBridge::Attach(session_.get(), &window_->renderer());
#endif
}

bool WindowGame::Frame() {
    if (session_->app().QuitRequested()) return false;
    session_->RunFrame();
    if (!scriptedDrops_.empty() && session_->LobbyShown()) {
        // Through SDL's own queue, as the desktop delivers a drop.
        for (const std::string& path : scriptedDrops_) {
            SDL_Event e{};
            e.type = SDL_DROPFILE;
            // The listener set in Start releases this with SDL_free, so it has to come from SDL's
            // allocator and not point into the string.
            e.drop.file = SDL_strdup(path.c_str());
            SDL_PushEvent(&e);
        }
        // Each scripted path is dropped once, not again on every lobby frame.
        scriptedDrops_.clear();
    }
    drop_->Poll();
    // Counts as a touch on each frame until the queue is empty, so the screen does not rest while
    // an import runs.
    if (drop_->Busy()) pace_->Input();  // its songs show at once
    pace_->Framed(window_->renderer().presentedLastFrame());
    // One frame can serve several shots: those due at 1.00 and 1.01 seconds are both saved from a
    // frame at 1.02. A failed save is counted and passed over, not tried again.
    while (nextShot_ < shots_.size() && Engine::Time::unscaledTimeAsDouble() >= shots_[nextShot_].atSeconds) {
        if (!window_->renderer().SaveScreenshot(shots_[nextShot_].file)) ++screenshotFailures_;
        ++nextShot_;
    }
    // Tested after the shots, so one due exactly at the limit is still taken. Without a limit only
    // a quit request ends the run.
    return !(seconds_ && Engine::Time::unscaledTimeAsDouble() >= *seconds_);
}

// Shots still due when the run ended (the window closed, or --seconds ran out first) are named.
int WindowGame::ExitCode() const {
    for (size_t i = nextShot_; i < shots_.size(); ++i)
        std::fputs(CommandLine::NotReached("--screenshot", shots_[i].file, shots_[i].atSeconds,
                                           Engine::Time::unscaledTimeAsDouble())
                       .c_str(),
                   stderr);
    // Both a failed save and a shot never reached give 1; a run with no shots gives 0.
    return screenshotFailures_ == 0 && nextShot_ == shots_.size() ? 0 : 1;
}

bool WindowGame::Resting() const {
    return pace_->Resting();
}

// The window takes its input while it waits, so every event carries the moment it came.
void WindowGame::Idle(double seconds) {
    const Engine::FramePace::Wait wait = pace_->Next(seconds);
    window_->IdleFor(wait.seconds, wait.untilEvent);
}

}  // namespace Kestrel::App
