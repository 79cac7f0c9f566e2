#pragma once
// The battle's port in the whole game: the screen hub of the master scene opens the overlay and
// the result screens, the ad facade shows advertisements, remote configuration answers tunables.
// The session installs it for its lifetime.
#include "game/core/NullBattlePort.h"

namespace Kestrel::Scenes {

class GameBattlePort : public BattlePort {
public:
    void OpenLoading(bool isLoading, float timeFade) override;
    void SetDisableWhenPlayGame(bool state) override;
    void OpenUiWin(const std::string& songID, Database::Difficult diff) override;
    void OpenUiLose(const std::string& songID, Database::Difficult diff) override;
    bool HasLobby() override;
    Engine::UI::Camera* LobbyCamera() override;
    void ReloadCurrentCategory() override;
    void ShowInterstitial(const std::string& placement) override;
    bool ShowAdsReward(std::function<void(int)> onRewarded, const std::string& placement,
                       bool isAutoLog) override;
    void ShowRatePopup() override;
    int RemoteInt(const std::string& key, int defaultValue) override;

private:
    NullBattlePort none_;  // answers while the master scene is not there
};

}  // namespace Kestrel::Scenes
