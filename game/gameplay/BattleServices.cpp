/*
 * Routes the battle's requests to whoever can serve them. A hook that is set takes precedence;
 * without one, the screen calls try the GameManager's screen hub, while the other hooked calls
 * log, return a default or do nothing. The hooks are static, so they are shared by every battle
 * and outlive it until they are replaced or Reset clears them.
 */
#include "game/gameplay/BattleServices.h"

#include "engine/core/Log.h"
#include "engine/platform/Vibration.h"
#include "game/core/GameManager.h"
#include "game/core/ui/UIController.h"
#include "game/player/PlayerDataManager.h"
#include "game/results/UiLose.h"
#include "game/results/UiWin.h"

namespace Kestrel::Zik {

void BattleServices::OpenLoading(bool isLoading, float timeFade) {
    if (openLoading) openLoading(isLoading, timeFade);
    else if (GameManager* game = GameManager::Instance; game && game->uiController)
        game->uiController->OpenLoading(isLoading, timeFade);
    else Engine::Log::Infof("Battle", "loading overlay {} ({} s): no screen hub", isLoading ? "in" : "out", timeFade);
}

// With neither a hook nor a hub the request is dropped without a log line.
void BattleServices::SetDisableWhenPlayGame(bool state) {
    if (setDisableWhenPlayGame) setDisableWhenPlayGame(state);
    else if (GameManager* game = GameManager::Instance; game && game->uiController)
        game->uiController->SetDisableWhenPlayGame(state);
}

// The screen hub opens the result screens; without one (battle tests) they open the way it does.
void BattleServices::OpenUiWin(const std::string& songID, Database::Difficult diff) {
    // The hub is used only if it holds a win screen, because its own OpenUiWin does nothing
    // without one; otherwise the search goes on to the screen's static instance.
    if (openUiWin) {
        openUiWin(songID, diff);
    } else if (GameManager* game = GameManager::Instance; game && game->uiController && game->uiController->uiWin) {
        game->uiController->OpenUiWin(songID, diff);
    } else if (UI::UiWin* win = UI::UiWin::Instance) {
        // Show comes before Init, the same order as in the hub's OpenUiWin.
        win->Show(true, true);
        win->Init(songID, diff);
    }
}

// Same search order as for the win. The song and difficulty matter only to a hook: the hub ignores
// them and the last branch does not pass them on.
void BattleServices::OpenUiLose(const std::string& songID, Database::Difficult diff) {
    if (openUiLose) openUiLose(songID, diff);
    else if (GameManager* game = GameManager::Instance; game && game->uiController && game->uiController->uiLose)
        game->uiController->OpenUiLose(songID, diff);
    else if (UI::UiLose* lose = UI::UiLose::Instance) lose->Show(true, true);
}

// The hook's answer replaces the real check, so it can report a game manager where there is none,
// or the reverse.
bool BattleServices::GameManagerExists() {
    return gameManagerExists ? gameManagerExists() : GameManager::Instance != nullptr;
}

// Callers must accept null: there may be no GameManager, or its camera may be unset.
Engine::UI::Camera* BattleServices::LobbyCamera() {
    if (lobbyCamera) return lobbyCamera();
    return GameManager::Instance ? GameManager::Instance->LobbyCamera : nullptr;
}

void BattleServices::ReloadCurrentCategory() {
    if (reloadCurrentCategory) reloadCurrentCategory();
}

void BattleServices::ShowInterstitial(const std::string& placement) {
    if (showInterstitial) showInterstitial(placement);
    else Engine::Log::Infof("Battle", "interstitial \"{}\" requested: no advertisement available", placement);
}

bool BattleServices::ShowAdsReward(std::function<void(int)> onRewarded, const std::string& placement,
                                   bool isAutoLog) {
    if (showAdsReward) return showAdsReward(std::move(onRewarded), placement, isAutoLog);
    Engine::Log::Infof("Battle", "rewarded \"{}\" requested: no advertisement available", placement);
    // False tells the caller that no advertisement is shown; onRewarded is dropped here without
    // being called.
    return false;
}

void BattleServices::ShowRatePopup() {
    if (showRatePopup) showRatePopup();
    else Engine::Log::Info("rate prompt requested: not available");
}

int BattleServices::RemoteInt(const std::string& key, int defaultValue) {
    return remoteInt ? remoteInt(key, defaultValue) : defaultValue;
}

// Has no hook. Without player data there is no setting to consult, so nothing vibrates.
void BattleServices::Vibrate(long milliseconds) {
    PlayerDataManager* player = PlayerDataManager::Instance;
    if (player && player->GetVibrationSetting()) Engine::VibrationService::Vibrate(milliseconds);
}

// A hook added to the class must be cleared here too, or it would carry over into the next test.
void BattleServices::Reset() {
    openLoading = nullptr;
    setDisableWhenPlayGame = nullptr;
    openUiWin = nullptr;
    openUiLose = nullptr;
    gameManagerExists = nullptr;
    lobbyCamera = nullptr;
    reloadCurrentCategory = nullptr;
    showInterstitial = nullptr;
    showAdsReward = nullptr;
    showRatePopup = nullptr;
    remoteInt = nullptr;
}

}  // namespace Kestrel::Zik
