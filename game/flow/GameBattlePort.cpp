/*
 * Passes the battle's requests on to the screen hub, the ads and the remote configuration. The hub
 * is looked up on each call instead of being kept, so the port can be installed before the master
 * scene exists. Loading and result requests fall back to the null port when the hub cannot serve
 * them; the other hub requests are simply dropped.
 */
#include "game/flow/GameBattlePort.h"

#include "game/core/ui/PopupRateGame.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIController.h"
#include "game/lobby/UISongsManager.h"
#include "game/services/CorvidRemoteConfig.h"
#include "game/services/KestrelAdManager.h"

namespace Kestrel::Scenes {

namespace {
// Null both when there is no game manager and when it has no controller, so callers need a single
// check.
UI::UIController* Hub() {
    Zik::GameManager* game = Zik::GameManager::Instance();
    return game ? game->uiController : nullptr;
}
}  // namespace

void GameBattlePort::OpenLoading(bool isLoading, float timeFade) {
    if (UI::UIController* hub = Hub())
        hub->OpenLoading(isLoading, timeFade);
    else
        none_.OpenLoading(isLoading, timeFade);
}

void GameBattlePort::SetDisableWhenPlayGame(bool state) {
    if (UI::UIController* hub = Hub()) hub->SetDisableWhenPlayGame(state);
}

void GameBattlePort::OpenUiWin(const std::string& songID, Database::Difficult diff) {
    // A hub without a win screen counts as no hub here, so the battle still gets an answer from
    // the null port.
    if (UI::UIController* hub = Hub(); hub && hub->uiWin)
        hub->OpenUiWin(songID, diff);
    else
        none_.OpenUiWin(songID, diff);
}

void GameBattlePort::OpenUiLose(const std::string& songID, Database::Difficult diff) {
    if (UI::UIController* hub = Hub(); hub && hub->uiLose)
        hub->OpenUiLose(songID, diff);
    else
        none_.OpenUiLose(songID, diff);
}

bool GameBattlePort::HasLobby() {
    // Asks for the game manager alone, so this can be true while Hub() is still null.
    return Zik::GameManager::Instance() != nullptr;
}

Engine::UI::Camera* GameBattlePort::LobbyCamera() {
    return Zik::GameManager::Instance() ? Zik::GameManager::Instance()->LobbyCamera : nullptr;
}

void GameBattlePort::ReloadCurrentCategory() {
    if (UI::UIController* hub = Hub(); hub && hub->uiSongManger) hub->uiSongManger->ReloadCurrentCategory();
}

void GameBattlePort::ShowInterstitial(const std::string& placement) {
    KestrelAdManager::ShowInterstitial(placement);
}

bool GameBattlePort::ShowAdsReward(std::function<void(int)> onRewarded, const std::string& placement,
                                   bool isAutoLog) {
    const RewardAdStatus status =
        KestrelAdManager::ShowAdsReward(std::move(onRewarded), placement, isAutoLog);
    // Only these two statuses count as a shown advertisement; any other gives false. The reward
    // travels separately, through onRewarded.
    return status == RewardAdStatus::ShowVideoReward || status == RewardAdStatus::ShowInterstitialReward;
}

void GameBattlePort::ShowRatePopup() {
    if (auto* popup = UI::PopupRateGame::Instance()) popup->Show();
}

int GameBattlePort::RemoteInt(const std::string& key, int defaultValue) {
    return CorvidRemoteConfig::GetIntConfig(key, defaultValue);
}

}  // namespace Kestrel::Scenes
