/*
 * Feeds recorded presses to the input as pointer events, from a callback in the PlatformEvents
 * phase. Step walks the list from next_ up to the first entry not yet due, and Finger turns an
 * entry into a pointer down, a pointer up or a hold tick. held_ ties the downs to their ups, and
 * Rewind uses it to lift what is still down when the battle restarts or the player goes.
 */
#include "game/gameplay/replay/ReplayPlayer.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/gameplay/ButtonPress.h"
#include "game/gameplay/GameplayManager.h"

namespace Kestrel::Zik {

namespace {
// Song times this close are the same moment: a press at a frame's own time, or at the previous
// frame's (a stamp from between the frames clamped there), which the frame time tells apart.
constexpr double SAME_MOMENT = 1e-6;
}  // namespace

ReplayPlayer::ReplayPlayer(Engine::Application& app, Engine::Input& input, GameplayManager& battle,
                           const Replay& replay)
    : app_(app),
      input_(input),
      gameplay_(&battle),
      presses_(replay.presses),
      takenBeforeTheClock_(replay.PressesTakenBeforeTheClock()) {
    battle_ = battle.BattleToken();
    participant_ = app_.AddParticipant(Engine::FramePhase::PlatformEvents, [this] { Step(); });
}

ReplayPlayer::~ReplayPlayer() {
    // The callback holds `this`, so it is removed first. Rewind then lifts the remaining fingers,
    // so that none stays down after the player is gone.
    app_.RemoveParticipant(participant_);
    Rewind();
}

void ReplayPlayer::Rewind() {
    const GameplayManager* gm = gameplay_.Get();
    for (int lane = 0; lane < 4; ++lane) {
        while (held_[size_t(lane)] > 0) {
            Engine::Vector2 at{0, 0};
            if (gm && lane < int(gm->ControlButtons.size())) {
                const Engine::Vector3 p = gm->ControlButtons[size_t(lane)]->transform()->position();
                at = {p.x, p.y};
            }
            // Fingers come up in the reverse order of going down. With the battle gone they are
            // still lifted, at position 0,0.
            input_.PointerUp(POINTER_BASE + lane * FINGERS + --held_[size_t(lane)], at);
        }
    }
    next_ = 0;
    pressesDone_ = 0;
}

void ReplayPlayer::Finger(const LanePress& press, int64_t stampNs) {
    const GameplayManager* gm = gameplay_.Get();
    const size_t lane = size_t(press.lane & 3);
    if (!gm || lane >= gm->ControlButtons.size() || !gm->ControlButtons[lane]) return;
    const Engine::Vector3 p = gm->ControlButtons[lane]->transform()->position();
    int& held = held_[lane];
    if (press.kind == LanePress::Kind::HoldTick) {
        gm->ControlButtons[lane]->HoldTick(press.songTime);
    } else if (press.kind == LanePress::Kind::Press) {
        // With eight fingers down the press is dropped, because the next id belongs to another
        // lane: 760 + 0 * 8 + 8 is 768, lane 1's first.
        if (held >= FINGERS) return;
        input_.PointerDown(POINTER_BASE + int(lane) * FINGERS + held++, {p.x, p.y}, stampNs);
        ++pressesDone_;
    } else if (held > 0) {
        // Lifts the finger put down last on this lane; a release with none down does nothing.
        input_.PointerUp(POINTER_BASE + int(lane) * FINGERS + --held, {p.x, p.y}, stampNs);
    }
}

void ReplayPlayer::Step() {
    const GameplayManager* gm = gameplay_.Get();
    if (!gm) return;
    if (gm->BattleToken() != battle_) {
        // Restarted (or stopped): the presses start over with the new battle.
        battle_ = gm->BattleToken();
        Rewind();
    }
    const SongClock& clock = gm->Clock();
    // next_ stays where it is, so playback picks up at the same press after a pause.
    if (!clock.Running() || clock.Paused()) return;
    const double now = clock.Now();
    while (next_ < presses_.size()) {
        const LanePress& press = presses_[next_];
        // In the usual case, a press at 10.000 handled at 10.016 waits at a frame of 10.000, since
        // its frame time is still ahead, and goes at the next. In the old case, a press at 10.020
        // handled at 10.000 goes at the first frame that has reached 10.020.
        const bool due = takenBeforeTheClock_ && press.kind != LanePress::Kind::HoldTick
                             ? now >= press.songTime - SAME_MOMENT && now > press.frameTime + SAME_MOMENT
                             : now > press.songTime + SAME_MOMENT || (now >= press.songTime - SAME_MOMENT &&
                                                                      press.frameTime <= now + SAME_MOMENT);
        if (!due) break;
        Finger(press, clock.StampAt(press.songTime));
        ++next_;
    }
}

}  // namespace Kestrel::Zik
