/*
 * Handles the pause screen's three buttons and a timer that measures how long the screen stays
 * open. Resume starts the countdown and hides the screen directly, while restart and home hand a
 * coroutine to the gameplay screen and hide this one from its callback. A home press during a
 * watched replay skips that coroutine and stops the watching instead. Each interstitial request
 * depends on AdsAllowed.
 */
#include "game/gameplay/UIPause.h"
#include "game/gameplay/replay/ReplayViewer.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/BattlePort.h"
#include "game/core/SoundManager.h"
#include "game/core/Yielders.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/UICountdown.h"
#include "game/gameplay/UIGameplayManager.h"

namespace Kestrel {

namespace {
// A practice run and a watched replay show no advertisements, on the way back in or out.
bool AdsAllowed(const Zik::UIGameplayManager* screen) {
    const Zik::GameplayManager* battle = screen ? screen->battle.Get() : nullptr;
    // With no screen or no battle to ask, the answer is yes.
    return !battle || (!battle->Practice() && !battle->Watching());
}
}  // namespace

void UIPause::OnCreated() {
    if (buttonResume) buttonResume->onClick.Subscribe([this] { OnClickResume(); });
    if (buttonRestart) buttonRestart->onClick.Subscribe([this] { OnClickRestart(); });
    if (buttonHome) buttonHome->onClick.Subscribe([this] { OnClickHome(); });
}

void UIPause::Show(bool isShown, bool isHideMain) {
    UICanvas::Show(isShown, isHideMain);
}

bool UIPause::IsShown() const {
    return gameObject()->activeInHierarchy();
}

void UIPause::OnEnable() {
    // The count starts from zero each time the screen is enabled, so several short pauses do not
    // add up to a long one.
    timerPause = 0;
    StartCoroutine(LongPauseTimer());
}

Engine::Routine UIPause::LongPauseTimer() {
    while (true) {
        co_await Yielders::GetRealTime(1.0f);
        // Only the time the player looks at the pause screen counts: not minimised, and not
        // behind another full-screen advertisement (one would open over the other).
        if (Engine::Application* app = Engine::Application::Current(); app && app->IsPaused()) continue;
        timerPause += 1;
        // The test is strict and the count moves in whole seconds: with timeShowInter at 15, the
        // 15th counted second compares 15 > 15 and goes on, and the 16th ends the wait. The
        // routine returns even when AdsAllowed refuses, so one opening makes at most one request.
        if (timerPause > timeShowInter) {
            if (AdsAllowed(screen.Get())) BattlePort::Current().ShowInterstitial(PLACEMENT_LONG_PAUSE);
            co_return;
        }
    }
}

void UIPause::OnClickResume() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    if (AdsAllowed(screen.Get())) BattlePort::Current().ShowInterstitial(PLACEMENT_RESUME);
    if (Zik::UIGameplayManager* ui = screen.Get(); ui && ui->uiCountdown) ui->uiCountdown->CountdownPause();
    Show(false, false);
}

void UIPause::OnClickRestart() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    // The callback runs about a second later (a 0.5 s fade, then a 0.5 s wait), so it holds a Ref
    // and tests it instead of relying on a bare this.
    Engine::Ref<UIPause> self(this);
    // The routine is started on the gameplay screen because its callback hides this one while the
    // battle's restart and the lowering of the overlay are still to come.
    if (Zik::UIGameplayManager* ui = screen.Get())
        ui->StartCoroutine(ui->IERestart(
            AdsAllowed(ui), PLACEMENT_RESTART,
            [self] {
                if (self) self->Show(false, false);
            },
            0.5f, 0.5f));
}

void UIPause::OnClickHome() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    // Leaving a watched replay goes back to where it was watched from.
    if (Zik::ReplayViewer* viewer = replayViewer.Get(); viewer && viewer->IsWatching()) {
        Show(false, false);
        viewer->StopWatching();
        return;
    }
    Engine::Ref<UIPause> self(this);
    if (Zik::UIGameplayManager* ui = screen.Get())
        ui->StartCoroutine(ui->IEGoHome(
            AdsAllowed(ui), PLACEMENT_HOME,
            [self] {
                if (self) self->Show(false, false);
            },
            0.5f, 0.5f));
}

}  // namespace Kestrel
