#pragma once
// One of the four lane buttons: a touch looks for the player's note close enough to the button
// line, rates the distance, adds score and battle health, starts and ends holds, and otherwise
// counts the touch as a miss. A touch is judged at the moment it happened (its event's stamp),
// with each note where it was at that moment, however late in the frame the touch is handled.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/PointerHandler.h"

namespace Engine {
class RectTransform;
class Template;
}  // namespace Engine

namespace Kestrel::Zik {
class GameplayManager;
}

namespace Kestrel {

class MusicNote;
class LaneButtonGraphic;
class RatingWordEffect;
class UIGameplayStage;

class ButtonPress final : public Engine::UI::PointerHandler {
public:
    int type = 0;
    // Authored references.
    LaneButtonGraphic* buttonImage = nullptr;
    std::array<const Engine::Template*, 4> effectArrow{};
    Engine::Vector3 FxOffset{0, 0, 0};
    Engine::Vector3 FxScale{1, 1, 1};
    std::array<const Engine::Template*, 3> effectGlorify{};
    // The rating word this lane showed last, and which play of that pooled word it was.
    Engine::Ref<RatingWordEffect> lastWord;
    unsigned lastWordPlay = 0;
    Engine::Vector3 FxGlorifyOffset{0, 0, 0};
    Engine::Vector3 FxGlorifyScale{1, 1, 1};
    // Where the effects are drawn (a layer of the gameplay canvas above the notes).
    Engine::Transform* fxParent = nullptr;
    // The battle a press is judged in, and the stage whose singer reacts to a miss.
    Engine::Ref<Zik::GameplayManager> battle;
    Engine::Ref<UIGameplayStage> stage;

    std::vector<Engine::Ref<MusicNote>>* NotesByType = nullptr;
    Engine::Ref<MusicNote> currentNoteHited;
    Engine::CoroutineHandle corKeep;

    void Init(int idx);

    unsigned HandledPointerEvents() const override { return Down | Up; }
    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    void OnPointerUp(Engine::UI::PointerEventData& eventData) override;
    // The same as a touch, for code that presses the button directly: now, or at a moment on the
    // frame stamps' timeline (Time::frameStampNanoseconds) of this frame or the one before.
    void PressDown();
    void PressDownAt(int64_t stampNs);
    void PressUp();
    void PressUpAt(int64_t stampNs);

    // The judgement of a press at `songTime` (the song clock's time of the press).
    void OnPress(double songTime);
    void AddScoreHit(float dis);
    void DespawnCurrentNote();
    // The held note's trail ran out at `endSongTime` (found a little later, in a frame).
    void OnMusicNoteIsKeepingEnd(double endSongTime);
    Engine::Routine IsKeepingMusicNote();
    // A hold scores a tick every HOLD_TICK_SECONDS of song time it is kept, counted from the
    // press: the same ticks at any frame rate, the last ones paid up to the release or the end.
    static constexpr double HOLD_TICK_SECONDS = 0.09;
    // One score tick of the held note, due at `songTime`.
    void HoldTick(double songTime);
    void SpawnFxHited(float scaleFx);
    void SpawnFxGlorify(int idx);

    // The button line in the lane frame (grows upwards), as notes measure it.
    float LaneY() const;
    bool IsPressed() const { return pointersDown > 0; }
    // Presses since the battle set the button up (touches, lane keys, direct presses).
    int PressCount() const { return pressCount; }

protected:
    void OnEnable() override;

private:
    void ShowPressed(bool pressed);
    void StartHold(double songTime);
    void PayHoldTicksUntil(double songTime);
    int pointersDown = 0;
    int pressCount = 0;
    double holdFrom = 0;  // song time of the press that began the hold
    int holdTicks = 0;    // ticks paid for it so far
};

}  // namespace Kestrel
