/*
 * Runs the screen after a lost battle, from its entrance to the player's choice of retry, home or
 * replay. Show(true) drives the entrance: it enables the buttons, plays the break sound, schedules
 * the music, dresses the figure, writes the detail line and starts the drop animation. The click
 * handlers silence the music and disable the buttons, then pass the actual navigation to the
 * battle screen or the replay helper, which call back into Show to hide this screen. A return from
 * a replay goes through Show(true) again, so each entrance step must tolerate being repeated.
 */
#include "game/results/UiLose.h"
#include "game/player/PlayerDataManager.h"

#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/content/SkinTextureData.h"
#include "game/content/SongData.h"
#include "game/core/SoundManager.h"
#include "game/gameplay/AnimatorParameters.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/UIGameplayManager.h"
#include "game/gameplay/replay/ReplayViewer.h"
#include "game/results/ResultDetailLine.h"
#include "game/results/ResultReplay.h"

namespace Kestrel::UI {

using Constant::AnimatorParameters;

void UiLose::OnCreated() {
    RegisterInstance();
    // A player hammering the lanes as the battle ends must not tap the screen's buttons.
    if (btnRetry) btnRetry->SetPressGuard(PRESS_GUARD_SECONDS);
    if (btnHome) btnHome->SetPressGuard(PRESS_GUARD_SECONDS);
    if (btnReplay) btnReplay->SetPressGuard(PRESS_GUARD_SECONDS);
    if (btnRetry) btnRetry->onClick.Subscribe([this] { OnClickRetry(); });
    if (btnHome) btnHome->onClick.Subscribe([this] { OnClickHome(); });
    if (btnReplay) btnReplay->onClick.Subscribe([this] { OnClickReplay(); });
}

void UiLose::OnDestroy() {
    ClearInstance();
}

// Follows the whole parent chain: an active screen under an inactive parent counts as not shown.
bool UiLose::IsShown() const {
    return gameObject()->activeInHierarchy();
}

// Hiding needs only the base class call; everything after the early return belongs to the entrance
// and runs again on each showing.
void UiLose::Show(bool isShown, bool isHideMain) {
    UICanvas::Show(isShown, isHideMain);
    if (!isShown) return;
    if (Zik::UIGameplayManager* ui = screen.Get()) ui->SetupWhenShowPopupWinLose(false);
    // Each click handler leaves the buttons disabled, so a screen shown a second time has to
    // enable them here.
    SetInteractableButton(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundBreakMicro();
    StartCoroutine(PlayLoseMusicLater());
    if (dataTextureSkin) {
        // Without a player record the figure wears skin id 0.
        const Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance();
        dataTextureSkin->DressInWornSkin(boyDieSkeletonView, TypeEquipment::Boy,
                                         player ? player->GetIdEquipSkin(TypeEquipment::Boy) : 0);
    }
    if (const Zik::GameplayManager* gameplay = battle.Get(); gameplay && txtDetail) {
        const Database::SongData* song = gameplay->SongData();
        // A song that cannot be found gives a maximum of 0, which the detail line prints as 0 %
        // accuracy. With a maximum of 1000, a score of 455 reads 45 %, as the division rounds
        // down.
        const int maximum = song ? song->GetMaxScore(gameplay->SongDiff()) : 0;
        txtDetail->SetText(ResultDetailLine::Format(gameplay->Tally(), gameplay->Score(), maximum, false));
    }
    OnPlayerSongAction();
}

// Cancels the pending music, so a player who leaves within its two seconds does not hear it over
// the next screen.
void UiLose::OnDisable() {
    StopAllCoroutines();
}

// The wait leaves the break sound, started in Show, two seconds before the lose music comes in.
Engine::Routine UiLose::PlayLoseMusicLater() {
    co_await Engine::WaitForSeconds(2.0f);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayFxSound(SoundManager::GameSound::Lose);
}

// Starts the drop once, without looping, and listens for its end. The skeleton or its animation
// state may be absent, in which case nothing plays.
void UiLose::OnPlayerSongAction() {
    if (!boyDieSkeletonView || !boyDieSkeletonView->AnimationState()) return;
    Engine::AnimationState* state = boyDieSkeletonView->AnimationState();
    // A replay can bring the screen back before the drop has completed; removing the earlier
    // handler keeps subscriptions from piling up.
    if (completeHandler) state->Complete.Unsubscribe(completeHandler);
    completeHandler =
        state->Complete.Subscribe([this](Engine::TrackEntry* e) { OnCompletePlayerAnimation(e); });
    if (Engine::TrackEntry* entry = state->SetAnimation(0, AnimatorParameters::MIC_DROP, false))
        entry->mixDuration = 0.1f;
}

// Ends the one-shot subscription; a handler id of 0 means that none is registered.
void UiLose::OnCompletePlayerAnimation(Engine::TrackEntry*) {
    if (!boyDieSkeletonView || !boyDieSkeletonView->AnimationState()) return;
    Engine::AnimationState* state = boyDieSkeletonView->AnimationState();
    if (completeHandler) state->Complete.Unsubscribe(completeHandler);
    completeHandler = 0;
    // He stays slumped where the drop left him: standing up to his smiling idle under "You Lose"
    // would undo the defeat. The finished drop holds its last pose.
}

void UiLose::SetInteractableButton(bool state) {
    if (btnRetry) btnRetry->SetInteractable(state);
    if (btnHome) btnHome->SetInteractable(state);
    if (btnReplay) btnReplay->SetInteractable(state);
}

void UiLose::OnClickReplay() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopSound(SoundManager::GameSound::Lose);
        sound->PlaySoundButton();
    }
    // The callbacks may run after this screen is destroyed, so they hold a Ref and test it instead
    // of capturing the raw pointer.
    Engine::Ref<UiLose> self(this);
    // Disabled before the watch is requested, so a second press cannot ask for another. If the
    // watch does not start, the screen stays up and the buttons are enabled again below.
    SetInteractableButton(false);
    const bool started = ResultReplay::WatchLastBattle(
        battle.Get(), replayViewer.Get(),
        [self] {
            if (UiLose* l = self.Get()) l->Show(false, false);
        },
        [self] {
            if (UiLose* l = self.Get()) l->Show(true, true);
        });
    if (!started) SetInteractableButton(true);
}

// The screen stays visible until RestartGame invokes the callback, which is what hides it; until
// then the disabled buttons refuse further presses.
void UiLose::OnClickRetry() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopSound(SoundManager::GameSound::Lose);
        sound->PlaySoundRetry();
    }
    Engine::Ref<UiLose> self(this);
    if (Zik::UIGameplayManager* ui = screen.Get())
        ui->RestartGame(
            true, PLACEMENT_RETRY,
            [self] {
                if (UiLose* l = self.Get()) l->Show(false, false);
            },
            0.5f);
    SetInteractableButton(false);
}

// Same course as a retry, but through GoHome and with its own placement name.
void UiLose::OnClickHome() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopSound(SoundManager::GameSound::Lose);
        sound->PlaySoundRetry();
    }
    Engine::Ref<UiLose> self(this);
    if (Zik::UIGameplayManager* ui = screen.Get())
        ui->GoHome(
            true, PLACEMENT_HOME,
            [self] {
                if (UiLose* l = self.Get()) l->Show(false, false);
            },
            0.5f);
    SetInteractableButton(false);
}

}  // namespace Kestrel::UI
