#include "app/kestrel/WindowPace.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/tween/TweenManager.h"
#include "game/gameplay/GameplayManager.h"
#include "sdk/core/AsyncScope.h"

namespace Kestrel::App {
namespace {
constexpr int64_t NEVER = INT64_MAX;

double FrameSeconds() {
    return 1.0 / (Engine::Time::targetFrameRate() > 0 ? Engine::Time::targetFrameRate() : 60);
}
}  // namespace

void WindowPace::Input() {
    pace_.Input(Engine::Time::unscaledTimeAsDouble());
}

void WindowPace::Heard(const SDL_Event& e) {
    const bool input = e.type >= SDL_KEYDOWN && e.type < SDL_CLIPBOARDUPDATE;
    if (input || e.type == SDL_WINDOWEVENT) Input();
}

Engine::FramePace::Hold WindowPace::Hold() const {
    const Zik::GameplayManager* battle = Zik::GameplayManager::Instance();
    const bool battling =
        battle && battle->InBattle() && battle->State() != Zik::GameplayManager::BattleState::Paused;
    if (battling || app_.FullFrameRateHeld()) return Engine::FramePace::Hold::FullRate;
    if (Engine::TweenManager::Look().onTheirWay) return Engine::FramePace::Hold::Motion;
    return Engine::FramePace::Hold::None;
}

bool WindowPace::Resting() const {
    return pace_.Resting(Engine::Time::unscaledTimeAsDouble(), Hold());
}

Engine::FramePace::Wait WindowPace::Next(double left) const {
    const Engine::FramePace::Hold hold = Hold();
    Engine::FramePace::Wait wait =
        pace_.Next(Engine::Time::unscaledTimeAsDouble(), left, FrameSeconds(), hold);
    // Only a longer wait can pass a moment that is due: a frame at the full rate comes sooner.
    if (wait.untilEvent)
        wait =
            pace_.Next(Engine::Time::unscaledTimeAsDouble(), left, FrameSeconds(), hold, SecondsUntilDue());
    return wait;
}

// Deadlines are kept on the frame's clocks; the frame's unscaled time stands for the moment it
// began on the steady clock (its stamp), so what is due is so far from now.
double WindowPace::SecondsUntilDue() const {
    const Engine::TimeState& time = app_.TimeData();
    const Engine::RoutineScheduler::Deadlines deadlines = app_.Scheduler().NextDeadlines();
    const Engine::TweenManager::Outlook tweens = Engine::TweenManager::Look();
    // Work handed to the main thread runs in the next frame, which should come at once.
    if (Engine::MainThreadDispatcher::Pending()) return 0;
    int64_t due = tweens.unscaledStartNs;
    for (const int64_t at : {deadlines.unscaledNs, CorvidTeam::Sdk::AsyncScope::NextDueNs()})
        if (at != NEVER) due = std::min(due, at - time.unscaledNs);
    // Game time moves only while the game is neither paused nor held, at its time scale.
    if (!app_.IsPaused() && !app_.GameTimeHeld() && time.timeScale > 0) {
        int64_t scaled = tweens.scaledStartNs;
        if (deadlines.scaledNs != NEVER) scaled = std::min(scaled, deadlines.scaledNs - time.scaledNs);
        if (scaled != NEVER) due = std::min(due, int64_t(double(scaled) / time.timeScale));
    }
    if (due == NEVER) return std::numeric_limits<double>::infinity();
    const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
    return std::max<double>(0.0, double(due - (now - time.frameStampNs)) * 1e-9);
}

}  // namespace Kestrel::App
