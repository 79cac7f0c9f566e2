#include "game/lobby/UICalibration.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/SoundManager.h"
#include "game/gameplay/AudioAssistant.h"
#include "game/gameplay/LaneArrowGraphic.h"
#include "game/gameplay/LaneButtonGraphic.h"
#include "game/lobby/CalibrationBeat.h"
#include "game/lobby/CalibrationTapPad.h"
#include "game/player/PlayerDataManager.h"
#include "game/services/AdFreeScreen.h"

namespace Kestrel::UI {

namespace {
void Click() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySoundButton();
}
Zik::PlayerDataManager* Player() {
    return Zik::PlayerDataManager::Instance();
}
// The test's own distance limit keeps a median within 250 ms, so it is the step buttons that reach
// this bound: 495 + 10 is stored as 500.
int Clamp(int ms) {
    return std::clamp(ms, -UICalibration::MAX_OFFSET_MS, UICalibration::MAX_OFFSET_MS);
}
}  // namespace

std::string UICalibration::FormatMs(int ms) {
    // Only the plus has to be added, as to_string writes the minus itself: 5 gives "+5 ms", 0
    // gives "0 ms", -10 gives "-10 ms".
    return (ms > 0 ? "+" : "") + std::to_string(ms) + " ms";
}

void UICalibration::OnCreated() {
    for (size_t i = 0; i < STEPS_MS.size(); ++i) {
        // Copied for the lambdas to capture by value, since they run long after the loop has
        // ended.
        const int by = STEPS_MS[i];
        if (btnAudioAdjust[i]) btnAudioAdjust[i]->onClick.Subscribe([this, by] { Click(), AdjustAudio(by); });
        if (btnVisualAdjust[i])
            btnVisualAdjust[i]->onClick.Subscribe([this, by] { Click(), AdjustVisual(by); });
    }
    if (btnAudioReset)
        btnAudioReset->onClick.Subscribe([this] {
            Click();
            // Resets by stepping back the whole current offset: at 35 it adjusts by -35 and lands
            // on 0, and the shown text is refreshed on the way.
            if (auto* player = Player()) AdjustAudio(-player->GetAudioOffsetMs());
        });
    if (btnVisualReset)
        btnVisualReset->onClick.Subscribe([this] {
            Click();
            if (auto* player = Player()) AdjustVisual(-player->GetVisualOffsetMs());
        });
    if (btnAudioTest) btnAudioTest->onClick.Subscribe([this] { Click(), StartStep(Step::Audio); });
    if (btnVisualTest) btnVisualTest->onClick.Subscribe([this] { Click(), StartStep(Step::Visual); });
    if (btnHitErrorBar) btnHitErrorBar->onClick.Subscribe([this] { Click(), ToggleHitErrorBar(); });
    // No Click() here, because OnBackPressed plays the sound itself.
    if (btnClose) btnClose->onClick.Subscribe([this] { OnBackPressed(); });
    if (tapPad) tapPad->onTap = [this](int64_t atNs) { Tap(atNs); };
}

void UICalibration::OnEnable() {
    AdFreeScreen::Hold(true);  // an advertisement in the middle would break the taps
    if (input && !laneSubscription)
        laneSubscription = input->OnLane.Subscribe([this](const Engine::LaneEvent& e) {
            if (e.pressed) Tap(e.timeNs);
        });
    // The lobby music would cover the beat.
    if (auto* sound = SoundManager::Instance(); sound && sound->bgMusic && sound->bgMusic->isPlaying()) {
        sound->bgMusic->Pause();
        lobbyMusicPaused = true;
    }
    // The note flashes on the frame of its beat, still screen or not.
    if (auto* app = Engine::Application::Current()) app->SetFullFrameRateHeld(true);
    StartStep(Step::Audio);
}

void UICalibration::OnDisable() {
    AdFreeScreen::Hold(false);
    if (input && laneSubscription) input->OnLane.Unsubscribe(laneSubscription);
    laneSubscription = 0;
    StopBeat();
    if (watching) Engine::AudioSystem::mixer().WatchSource(-1);
    watching = false;
    beatClip.reset();  // made again when the screen opens again
    current = Step::Done;
    if (auto* sound = SoundManager::Instance(); sound && sound->bgMusic && lobbyMusicPaused)
        sound->bgMusic->UnPause();
    lobbyMusicPaused = false;
    if (auto* app = Engine::Application::Current()) app->SetFullFrameRateHeld(false);
}

// Begins a step from scratch, also when the same step is run again. Done, or a screen without a
// beat source, ends the clock instead of starting it.
void UICalibration::StartStep(Step which) {
    current = which;
    missed = false;
    flashLateness = 0;
    test.Reset();
    StopBeat();
    if (which != Step::Done && beatSource) {
        // The clip is made once per opening of the screen and shared by both steps.
        if (!beatClip) beatClip = CalibrationBeat::MakeClip(LEAD_IN_SECONDS, BEAT_SECONDS, CLIP_BEATS);
        beatSource->SetClip(beatClip);
        beatSource->SetLoop(false);
        // Muted instead of left stopped: Tap and Update both check that the source is playing, and
        // the clock follows its output.
        beatSource->SetMute(which == Step::Visual);  // step two is for the eyes alone
        beatSource->Play();
        // Its clock starts where the clip's first sample will be heard.
        Engine::AudioSystem::mixer().WatchSource(beatSource->playback().sourceId());
        watching = true;
        renderAtStart = Engine::AudioSystem::mixer().ReadOutput().render;
        // Begins below zero by the output lead, as what is played now is heard only that much
        // later; the clock reaches 0 when the clip's start reaches the ear.
        clock.Begin(-Zik::AudioAssistant::OutputLeadSeconds(), Engine::Time::frameStampNanoseconds());
        beganOnFrame = Engine::Time::frameCount();
    } else {
        clock.End();
    }
    Refresh();
}

void UICalibration::StopBeat() {
    if (beatSource) beatSource->Stop();
    SetFlash(false);
}

void UICalibration::Advance() {
    if (Engine::Time::frameCount() == beganOnFrame) return;  // it began at this frame's stamp
    clock.Advance(Engine::Time::frameStampNanoseconds(), Engine::Time::deltaScaledNanoseconds(),
                  Zik::AudioAssistant::HeardWatched(renderAtStart, 0.0));
}

void UICalibration::Tap(int64_t atNs) {
    // Taps count only while the beat plays, so those made after the clip has run out are dropped.
    if (current == Step::Done || !beatSource || !beatSource->isPlaying()) return;
    const int64_t frame = Engine::Time::frameStampNanoseconds();
    // A tap with its own timestamp is placed at the moment it happened, not at the frame that
    // handles it; NOW stands for the frame's stamp.
    const double heard = clock.TimeAt(atNs == Engine::Input::NOW ? frame : atNs, frame);
    // The note lights up on the first frame at or after its beat: a tap answers that frame.
    const double seen = current == Step::Visual ? flashLateness : 0.0;
    // A beat at 1.6 s whose flash came up at 1.61 s has a lateness of 0.01; a tap at 1.65 s is
    // then counted as 1.64 s, 40 ms after its beat. A refused tap changes nothing, so nothing is
    // redrawn.
    if (!test.Tap(heard - seen)) return;
    if (test.IsComplete()) {
        // Has to be read before StartStep, which empties the test.
        const int ms = Clamp(test.MedianMs().value_or(0));
        if (auto* player = Player()) {
            if (current == Step::Audio)
                player->SetAudioOffsetMs(ms);
            else
                player->SetVisualOffsetMs(ms);
        }
        // The audio step leads on to the visual one even when it was started by its "Test" button.
        StartStep(current == Step::Audio ? Step::Visual : Step::Done);
        return;
    }
    Refresh();
}

void UICalibration::AdjustAudio(int ms) {
    if (auto* player = Player()) player->SetAudioOffsetMs(Clamp(player->GetAudioOffsetMs() + ms));
    Refresh();
}

void UICalibration::AdjustVisual(int ms) {
    if (auto* player = Player()) player->SetVisualOffsetMs(Clamp(player->GetVisualOffsetMs() + ms));
    Refresh();
}

void UICalibration::ToggleHitErrorBar() {
    if (auto* player = Player()) player->SetHitErrorBarOn(!player->GetHitErrorBarOn());
    Refresh();
}

void UICalibration::Update() {
    if (current == Step::Done || !beatSource) return;
    // Comes before the flash check, which reads the clock for this frame.
    Advance();
    if (!beatSource->isPlaying()) {
        // The beat ran out before 16 taps.
        StartStep(current);
        // Set after StartStep, which clears it, and so a second Refresh is needed to show the
        // hint.
        missed = true;
        Refresh();
        return;
    }
    if (current == Step::Visual) {
        const double heard = HeardTime();
        const int beat = test.BeatAt(heard);
        // Lit for the first 0.12 s of each beat: at 2.25 s, beat 2 (2.2 s) is 0.05 s old and lit;
        // at 2.35 s it is 0.15 s old and dark.
        const bool lit = beat >= 0 && heard - test.BeatTime(beat) < FLASH_SECONDS;
        // Taken only on the frame the flash comes up, so it must run before SetFlash changes
        // `flashing`. Later frames of the same flash leave it alone.
        if (lit && !flashing) flashLateness = heard - test.BeatTime(beat);
        SetFlash(lit);
    }
}

void UICalibration::SetFlash(bool on) {
    if (on == flashing) return;
    flashing = on;
    if (flashNote) flashNote->gameObject()->SetActive(on);
    if (flashButton) flashButton->pressed = on;
}

void UICalibration::Refresh() {
    const auto* player = Player();
    if (txtAudioOffset) txtAudioOffset->SetText(FormatMs(player ? player->GetAudioOffsetMs() : 0));
    if (txtVisualOffset) txtVisualOffset->SetText(FormatMs(player ? player->GetVisualOffsetMs() : 0));
    // Without player data the switch shows as on and both offsets as 0.
    if (imgHitErrorBar) imgHitErrorBar->SetLook(!player || player->GetHitErrorBarOn() ? spriteOn : spriteOff);
    std::string_view title = TEXT_DONE_STEP, hint = TEXT_DONE_HINT;
    if (current == Step::Audio) title = TEXT_AUDIO_STEP, hint = TEXT_AUDIO_HINT;
    if (current == Step::Visual) title = TEXT_VISUAL_STEP, hint = TEXT_VISUAL_HINT;
    // Checked last so that it replaces the step's own hint; the title stays.
    if (missed) hint = TEXT_MISSED;
    if (txtStep) txtStep->SetText(std::string(title));
    if (txtHint) txtHint->SetText(std::string(hint));
    if (txtCount)
        txtCount->SetText(current == Step::Done ? std::string()
                                                : std::to_string(test.TapCount()) + " / " +
                                                      std::to_string(OffsetCalibration::TAPS));
    if (flashLine) flashLine->SetActive(current == Step::Visual);
}

void UICalibration::OnBackPressed() {
    UICanvas::OnBackPressed();
    Click();
}

}  // namespace Kestrel::UI
