#pragma once
// The port of a battle with nothing around it: every request is logged and the battle goes on as
// it would without the service (no advertisement shown, no reward granted, tunables at default).
#include "game/core/BattlePort.h"

namespace Kestrel {

class NullBattlePort final : public BattlePort {
public:
    void OpenLoading(bool isLoading, float timeFade) override;
    void SetDisableWhenPlayGame(bool) override {}
    void OpenUiWin(const std::string& songID, Database::Difficult diff) override;
    void OpenUiLose(const std::string& songID, Database::Difficult diff) override;
    bool HasLobby() override { return false; }
    Engine::UI::Camera* LobbyCamera() override { return nullptr; }
    void ReloadCurrentCategory() override {}
    void ShowInterstitial(const std::string& placement) override;
    bool ShowAdsReward(std::function<void(int)> onRewarded, const std::string& placement,
                       bool isAutoLog) override;
    void ShowRatePopup() override;
    int RemoteInt(const std::string&, int defaultValue) override { return defaultValue; }
};

}  // namespace Kestrel
