#include "game/gameplay/ButtonPress.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/content/GameConfig.h"
#include "game/core/SimplePool.h"
#include "game/core/Vibration.h"
#include "game/core/Yielders.h"
#include "game/gameplay/GameEffect.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/LaneButtonGraphic.h"
#include "game/gameplay/MusicNote.h"
#include "game/gameplay/RatingWordEffect.h"
#include "game/gameplay/UIGameplayStage.h"
#include "game/gameplay/replay/ReplayPlayer.h"

namespace Kestrel {

using Utils::GameConfig;
using Zik::GameplayManager;

namespace {
// How far the press was from the note's head reaching the line, in seconds: negative while the
// head is still above the line (early).
float TimingErrorSeconds(const MusicNote& note, float noteY, float lineY) {
    return note.noteSpeed < 0 ? (noteY - lineY) / note.noteSpeed : 0.0f;
}

}  // namespace

void ButtonPress::Init(int idx) {
    type = idx;
    pressCount = 0;
    if (buttonImage) buttonImage->lane = idx;
}

float ButtonPress::LaneY() const {
    return -transform()->localPosition().y;
}

void ButtonPress::OnEnable() {
    // A release may not arrive while the button is disabled, so the count starts afresh.
    pointersDown = 0;
    ShowPressed(false);
}

void ButtonPress::ShowPressed(bool pressed) {
    if (buttonImage) buttonImage->pressed = pressed;
}

namespace {
// While a replay is watched the buttons are the replay's: the watcher's own touches and keys pass.
bool TakesPointer(const GameplayManager* gm, int pointerId) {
    return !gm || !gm->Watching() || Zik::ReplayPlayer::IsReplayPointer(pointerId);
}
}  // namespace

void ButtonPress::OnPointerDown(Engine::UI::PointerEventData& eventData) {
    if (TakesPointer(battle.Get(), eventData.pointerId)) PressDownAt(eventData.eventTimeNs);
}

void ButtonPress::OnPointerUp(Engine::UI::PointerEventData& eventData) {
    if (TakesPointer(battle.Get(), eventData.pointerId)) PressUpAt(eventData.eventTimeNs);
}

// Without an event time, the press is taken to have happened at the current frame's stamp.
void ButtonPress::PressDown() {
    PressDownAt(Engine::Time::frameStampNanoseconds());
}

void ButtonPress::PressDownAt(int64_t stampNs) {
    pointersDown += 1;
    ShowPressed(true);
    GameplayManager* gm = battle.Get();
    // Once the battle is over (a press in the frame of the loss, after it) nothing is judged.
    if (gm && !gm->InBattle()) return;
    pressCount += 1;
    if (gm) {
        gm->BringClockToFrame();
        const double songTime = gm->Clock().TimeAt(stampNs, Engine::Time::frameStampNanoseconds());
        gm->RecordPress(type, songTime, Zik::LanePress::Kind::Press);
        OnPress(songTime);
    }
}

void ButtonPress::PressUp() {
    PressUpAt(Engine::Time::frameStampNanoseconds());
}

void ButtonPress::PressUpAt(int64_t stampNs) {
    if (GameplayManager* gm = battle.Get()) {
        gm->BringClockToFrame();
        const double songTime = gm->Clock().TimeAt(stampNs, Engine::Time::frameStampNanoseconds());
        gm->RecordPress(type, songTime, Zik::LanePress::Kind::Release);
        PayHoldTicksUntil(songTime);
    }
    if (pointersDown > 0) pointersDown -= 1;
    ShowPressed(pointersDown > 0);
    DespawnCurrentNote();
    StopCoroutine(corKeep);
}

void ButtonPress::OnPress(double songTime) {
    GameplayManager* gm = battle.Get();
    if (!gm) return;
    currentNoteHited.Reset();
    NotesByType = &gm->CurrentPlayerNotes[type & 3];
    const float btnY = LaneY();
    bool hit = false;
    auto& notes = *NotesByType;
    for (size_t i = 0; i < notes.size(); ++i) {
        MusicNote* note = notes[i].Get();
        if (!note) continue;
        const float noteY = note->LaneYAt(songTime);
        const float dis = std::fabs(noteY - btnY);
        if (dis < GameConfig::OFFSET_HIT_NOT_BAD) {
            currentNoteHited = note;
            note->hitedByPlayer = true;
            SpawnFxHited(1.0f);
            const bool tap = note->lengthAlive < GameConfig::ALIVE_MIN;
            const float holdTime = note->timeAlive;
            if (tap) {
                note->Despawn();
                notes.erase(notes.begin() + long(i));
            } else {
                note->RegisterHoldButton(this);
                StartHold(songTime);
            }
            gm->OnPlayerSing.Invoke(type, holdTime);
            gm->OnHitTiming.Invoke(type, TimingErrorSeconds(*note, noteY, btnY));
            AddScoreHit(dis);
            gm->AddBattleHealth(+1);
            if (tap) currentNoteHited.Reset();
            hit = true;
            break;
        }
        if (noteY < btnY && btnY - noteY < note->lengthAlive) {
            // A hold whose trail is crossing the line, caught late.
            currentNoteHited = note;
            note->hitedByPlayer = true;
            note->RegisterHoldButton(this);
            StartHold(songTime);
            gm->OnPlayerSing.Invoke(type, note->timeAlive);
            gm->OnHitTiming.Invoke(type, TimingErrorSeconds(*note, noteY, btnY));
            SpawnFxHited(1.0f);
            gm->AddBattleHealth(+1);
            AddScoreHit(float(GameConfig::OFFSET_HIT_NOT_BAD));
            hit = true;
            break;
        }
    }
    if (hit) {
        Utils::Vibration::Vibrate(55);
        return;
    }
    // Nothing to hit yet (the countdown, the opponent's first verses): the press costs nothing.
    if (!gm->StrayPressCosts(songTime, btnY)) return;
    gm->CountPressWithoutNote();
    // Counted before the health it costs: a loss it brings keeps its battle's result with it.
    gm->AddMiss();
    gm->AddScore(-GameConfig::POINT_PRESS_MISS);
    gm->AddBattleHealth(-1);
    if (stage) stage->OnPlayerSongMissAction(type);
}

// The windows are tested from the tightest outwards with inclusive limits, so the first match is
// the best rating. A distance beyond the last one gives no count, score or word.
void ButtonPress::AddScoreHit(float dis) {
    GameplayManager* gm = battle.Get();
    if (!gm) return;
    if (dis <= GameConfig::OFFSET_HIT_PERFECT) {
        gm->CountHit(BattleTally::Rating::Perfect);
        gm->AddScore(GameConfig::POINT_HIT_PERFECT);
        SpawnFxGlorify(0);
    } else if (dis <= GameConfig::OFFSET_HIT_GOOD) {
        gm->CountHit(BattleTally::Rating::Good);
        gm->AddScore(GameConfig::POINT_HIT_GOOD);
        SpawnFxGlorify(1);
    } else if (dis <= GameConfig::OFFSET_HIT_NOT_BAD) {
        gm->CountHit(BattleTally::Rating::NotBad);
        gm->AddScore(GameConfig::POINT_HIT_NOT_BAD);
        SpawnFxGlorify(2);
    }
}

void ButtonPress::StartHold(double songTime) {
    StopCoroutine(corKeep);
    holdFrom = songTime;
    holdTicks = 0;
    corKeep = StartCoroutine(IsKeepingMusicNote());
}

void ButtonPress::PayHoldTicksUntil(double songTime) {
    // A battle that is over keeps the score it ended with; a watched replay's holds tick where
    // the replay says (its player calls HoldTick).
    const GameplayManager* gm = battle.Get();
    if (!IsCoroutineRunning(corKeep) || !gm || !gm->InBattle() || gm->Watching()) return;
    // Counted from the hold's start rather than added up, so no rounding creeps in.
    for (double tick = holdFrom + (holdTicks + 1) * HOLD_TICK_SECONDS; tick <= songTime;
         tick = holdFrom + (holdTicks + 1) * HOLD_TICK_SECONDS) {
        ++holdTicks;
        HoldTick(tick);
    }
}

Engine::Routine ButtonPress::IsKeepingMusicNote() {
    while (true) {
        co_await Engine::NextFrame{};
        if (const GameplayManager* gm = battle.Get()) PayHoldTicksUntil(gm->Clock().Now());
    }
}

void ButtonPress::HoldTick(double songTime) {
    SpawnFxHited(0.9f);
    Utils::Vibration::Vibrate(40);
    if (GameplayManager* gm = battle.Get()) {
        gm->RecordPress(type, songTime, Zik::LanePress::Kind::HoldTick);
        gm->AddScore(GameConfig::POINT_HIT_PRESS);
    }
}

void ButtonPress::DespawnCurrentNote() {
    MusicNote* note = currentNoteHited.Get();
    // Only while the note is still the one this button holds: a note returned by the battle's
    // stop may already be falling again as a new note.
    if (note && note->isActiveAndEnabled() && note->buttonHitMe.Get() == this) {
        note->hitedByPlayer = false;
        note->Despawn();
        // The lane's list must lose the note along with the screen, or a later press could still
        // find it there.
        if (NotesByType) {
            for (auto it = NotesByType->begin(); it != NotesByType->end(); ++it)
                if (it->Get() == note) {
                    NotesByType->erase(it);
                    break;
                }
        }
    }
    // Clearing both references makes a second call harmless, for example when the release follows
    // a hold that has already ended.
    NotesByType = nullptr;
    currentNoteHited.Reset();
}

void ButtonPress::OnMusicNoteIsKeepingEnd(double endSongTime) {
    PayHoldTicksUntil(endSongTime);
    DespawnCurrentNote();
    StopCoroutine(corKeep);
}

void ButtonPress::SpawnFxHited(float scaleFx) {
    const Engine::Template* tpl = effectArrow[type & 3];
    if (!tpl) return;
    GameEffect* fx = SimplePool::Spawn<GameEffect>(tpl, true);
    if (!fx) return;
    // The parent is set first because the offset below is added in the parent's local space, after
    // the effect has been placed on the button.
    if (fxParent) fx->transform()->SetParent(fxParent, false);
    fx->transform()->SetPosition(transform()->position());
    fx->transform()->SetLocalPosition(fx->transform()->localPosition() + FxOffset);
    fx->transform()->SetLocalScale({FxScale.x * scaleFx, FxScale.y * scaleFx, FxScale.z * scaleFx});
    fx->PlayFx();
}

void ButtonPress::SpawnFxGlorify(int idx) {
    if (idx < 0 || idx > 2 || !effectGlorify[idx]) return;
    // One word at a time above a lane: a quick run of notes would otherwise pile its words up.
    if (RatingWordEffect* word = lastWord.Get(); word && word->IsPlaying() && word->Plays() == lastWordPlay)
        word->Cut();
    GameEffect* fx = SimplePool::Spawn<GameEffect>(effectGlorify[idx], true);
    if (!fx) return;
    if (fxParent) fx->transform()->SetParent(fxParent, false);
    fx->transform()->SetPosition(transform()->position());
    fx->transform()->SetAsLastSibling();
    fx->transform()->SetLocalPosition(fx->transform()->localPosition() + FxGlorifyOffset);
    fx->transform()->SetLocalScale(FxGlorifyScale);
    fx->PlayFx();
    RatingWordEffect* word = fx->GetComponent<RatingWordEffect>();
    lastWord = word;
    // Pooled words are reused, so the pointer alone does not prove the word is still this lane's.
    // The stored play number lets the next hit cut it only if it has not been played again since.
    if (word) lastWordPlay = word->Plays();
}

}  // namespace Kestrel
