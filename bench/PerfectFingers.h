/*
 * Registered for the PlatformEvents phase, Step goes lane by lane: it drops a finished hold, lifts
 * a button no hold needs, then may press a note through Point, whose record in down_ guides the
 * next release.
 */
#pragma once
// The benchmarks' perfect player: presses the lane buttons through pointer events at the start of
// each frame, each note at the line and each hold to its end, as the headless runner's perfect
// bot does. Allocates nothing.
#include <array>

#include "engine/core/Application.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/gameplay/ButtonPress.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/MusicNote.h"

namespace Bench {

using Kestrel::MusicNote;
namespace Zik = Kestrel::Zik;

class PerfectFingers {
public:
    PerfectFingers(Engine::Application& app, Engine::Input& input) : app_(app), input_(input) {
        participant_ = app_.AddParticipant(Engine::FramePhase::PlatformEvents, [this] { Step(); });
    }
    // The callback captures this, so it must be removed before the object dies.
    ~PerfectFingers() { app_.RemoveParticipant(participant_); }

private:
    void Point(int lane, bool down) {
        const Engine::Vector3 p =
            Zik::GameplayManager::Instance()->ControlButtons[size_t(lane)]->transform()->position();
        if (down)
            input_.PointerDown(900 + lane, {p.x, p.y});
        else
            input_.PointerUp(900 + lane, {p.x, p.y});
        down_[size_t(lane)] = down;
    }
    void Step() {
        Zik::GameplayManager* gm = Zik::GameplayManager::Instance();
        if (!gm || gm->ControlButtons.size() < 4 || Engine::Time::timeScale() == 0) return;
        for (int lane = 0; lane < 4; ++lane) {
            MusicNote* held = holding_[size_t(lane)].Get();
            if (held && (!held->isActiveAndEnabled() || !held->hitedByPlayer)) {
                held = nullptr;
                holding_[size_t(lane)].Reset();
            }
            // A tap's button goes up here, before the search, so the same step can press the lane
            // again.
            if (!held && down_[size_t(lane)]) Point(lane, false);
            if (held) continue;
            const float line = gm->ControlButtons[size_t(lane)]->LaneY();
            for (const auto& ref : gm->CurrentPlayerNotes[size_t(lane)]) {
                MusicNote* n = ref.Get();
                if (!n || !n->isActive || n->hitedByPlayer) continue;
                // Waits for half a 60 Hz frame's travel past the line: at noteSpeed 600 that is 5
                // units, so 4 past waits and 6 past presses.
                if (n->LaneY() - line <= -n->noteSpeed * float(1.0 / 60.0) * 0.5f) {
                    Point(lane, true);
                    // Tested again because the press may have just marked the note hit; only then
                    // is it held.
                    if (n->hitedByPlayer && n->lengthAlive > 0) holding_[size_t(lane)] = n;
                }
                // Only the first active unhit note is considered, so a lane gets at most one press
                // per step.
                break;
            }
        }
    }
    Engine::Application& app_;
    Engine::Input& input_;
    int participant_ = -1;
    std::array<bool, 4> down_{};
    std::array<Engine::Ref<MusicNote>, 4> holding_{};
};

}  // namespace Bench
