/*
 * Gates touch input for the gameplay screen and carries a battle out to the lobby or back to its
 * start through two coroutines. Both stop the battle first and raise the loading overlay, then
 * change the camera setup and run the caller's callback before lowering it as their last step. The
 * battle, the raycaster and the other scene objects are tested before use, so a screen wired only
 * in part skips those steps. Awake turns input off, and SetGameplayRaycaster(true) turns it on.
 */
#include "game/gameplay/UIGameplayManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/content/DatabaseManager.h"
#include "game/core/BattlePort.h"
#include "game/core/SoundManager.h"
#include "game/core/Yielders.h"
#include "game/gameplay/GameplayManager.h"

namespace Kestrel::Zik {

void UIGameplayManager::Awake() {
    RegisterInstance();
    if (gameplayRaycaster) gameplayRaycaster->SetEnabled(false);
}

void UIGameplayManager::OnDestroy() {
    ClearInstance();
}

// Turning input on also brings back everything in hiddenOnWin, which undoes the hiding done for a
// win, for example when IERestart runs from there. Turning it off leaves those objects as they
// are.
void UIGameplayManager::SetGameplayRaycaster(bool state) {
    if (gameplayRaycaster) gameplayRaycaster->SetEnabled(state);
    if (state)
        for (Engine::GameObject* go : hiddenOnWin)
            if (go) go->SetActive(true);
}

bool UIGameplayManager::GameplayRaycasterEnabled() const {
    return gameplayRaycaster && gameplayRaycaster->enabled();
}

void UIGameplayManager::SetupWhenShowPopupWinLose(bool isWin) {
    if (isWin) {
        if (my) my->SetWorldCamera(BattlePort::Current().LobbyCamera());
        for (Engine::GameObject* go : hiddenOnWin)
            if (go) go->SetActive(false);
    }
    SetGameplayRaycaster(false);
    if (battle) battle->SetupCameraInGame(false);
}

void UIGameplayManager::SetPauseInteractable(bool state) {
    if (pauseButton) pauseButton->SetInteractable(state);
}

void UIGameplayManager::GoHome(bool showInter, std::string placement, std::function<void()> callback,
                               float time) {
    // The coroutine takes its string and callback by value, so both live in its frame across the
    // waits and this call can return at once.
    StartCoroutine(IEGoHome(showInter, std::move(placement), std::move(callback), time, 0.5f));
}

void UIGameplayManager::RestartGame(bool showInter, std::string placement, std::function<void()> callback,
                                    float time) {
    StartCoroutine(IERestart(showInter, std::move(placement), std::move(callback), time, 0.5f));
}

Engine::Routine UIGameplayManager::IEGoHome(bool showInter, std::string placement,
                                            std::function<void()> callback, float time, float timeFade) {
    SetGameplayRaycaster(false);
    // Read before LeavePractice is called, because the answer is needed again below to decide
    // whether the tracks are released.
    const bool practice = battle && battle->Practice();
    if (battle) {
        battle->Stop();
        battle->LeavePractice();
    }
    // The battle is over for good: its tracks are freed (a retry from the result screen, which
    // does not come this way, keeps them). A practice's stretched tracks took seconds to make and
    // the player is likely to go again: they stay until another song or rate is chosen.
    if (DatabaseManager::Instance() && !practice) DatabaseManager::Instance()->songTracks.Release();
    BattlePort::Current().OpenLoading(true, timeFade);
    if (showInter) BattlePort::Current().ShowInterstitial(placement);
    co_await Yielders::Get(0.5f);
    if (battle) battle->SetupCameraInGame(false);
    co_await Yielders::Get(time);
    if (callback) callback();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayFxSound(SoundManager::GameSound::Lobby);
    BattlePort::Current().SetDisableWhenPlayGame(true);
    BattlePort::Current().OpenLoading(false, timeFade);
}

Engine::Routine UIGameplayManager::IERestart(bool showInter, std::string placement,
                                             std::function<void()> callback, float time, float timeFade) {
    SetGameplayRaycaster(true);
    if (battle) battle->Stop();
    BattlePort::Current().OpenLoading(true, timeFade);
    if (showInter) BattlePort::Current().ShowInterstitial(placement);
    co_await Yielders::Get(timeFade);
    if (battle) battle->SetupCameraInGame(true);
    co_await Yielders::Get(time);
    if (callback) callback();
    // The callback has already run here, so a pause screen that passes its own hiding as the
    // callback is closed before the battle starts again.
    if (battle) battle->Restart();
    BattlePort::Current().OpenLoading(false, timeFade);
}

void UIGameplayManager::OnApplicationPause(bool paused) {
    GameplayManager* gameplay = battle.Get();
    // A battle in another state is left alone, so an interruption during a pause changes nothing.
    // The end of an interruption does not resume the battle.
    if (paused && gameplay && gameplay->State() == GameplayManager::BattleState::Running) gameplay->Pause();
}

void UIGameplayManager::OnApplicationFocus(bool focused) {
    if (!focused) OnApplicationPause(true);
}

}  // namespace Kestrel::Zik
