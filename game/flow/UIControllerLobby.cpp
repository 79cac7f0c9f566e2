// The hub's operations for the lobby: its own screens, its badges, and the way into a battle.
#include "engine/core/Log.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIController.h"
#include "game/lobby/UILobby.h"
#include "game/lobby/UISetting.h"

namespace Kestrel::UI {

void UIController::OpenSettings() {
    if (uiSetting) uiSetting->Show(true, true);
}

void UIController::PlayPractice(const std::string& songID, Database::Difficult songDiff,
                                const Zik::PracticeOptions& options) {
    if (game) game->PlayPractice(songID, songDiff, options);
}

void UIController::Play(const std::string& songID, Database::Difficult songDiff, bool isMashup) {
    if (game)
        game->Play(songID, songDiff, isMashup);
    else
        Engine::Log::Warningf("Lobby", "cannot play \"{}\": no game entry object", songID);
}

void UIController::CheckNotiLuckyWheel() {
    if (uiLobby) uiLobby->CheckNotiLuckyWheel();
}

void UIController::CheckNotiDailyReward() {
    if (uiLobby) uiLobby->CheckNotiDailyReward();
}

}  // namespace Kestrel::UI
