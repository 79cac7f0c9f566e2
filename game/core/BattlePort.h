#pragma once
// What a battle asks of the game around it: the loading overlay, the result screens, the lobby's
// camera and song list, advertisements, the rate prompt and remote tunables. The session installs
// the game's port when it starts; until then (and after it ends) the null port answers, so a
// battle runs as it would with no screen hub and no services.
#include <functional>
#include <string>

#include "game/content/chart/Difficult.h"

namespace Engine::UI {
class Camera;
}

namespace Kestrel {

class BattlePort {
public:
    virtual ~BattlePort() = default;

    virtual void OpenLoading(bool isLoading, float timeFade) = 0;
    virtual void SetDisableWhenPlayGame(bool state) = 0;
    virtual void OpenUiWin(const std::string& songID, Database::Difficult diff) = 0;
    virtual void OpenUiLose(const std::string& songID, Database::Difficult diff) = 0;
    // Whether the lobby side is there (a win refreshes the song browser and opens its screen).
    virtual bool HasLobby() = 0;
    virtual Engine::UI::Camera* LobbyCamera() = 0;
    virtual void ReloadCurrentCategory() = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;
    // True when a rewarded advertisement is shown; `onRewarded` then receives the reward value.
    virtual bool ShowAdsReward(std::function<void(int)> onRewarded, const std::string& placement,
                               bool isAutoLog) = 0;
    virtual void ShowRatePopup() = 0;
    virtual int RemoteInt(const std::string& key, int defaultValue) = 0;

    // The installed port, or the null one.
    static BattlePort& Current();
    // Installs `port` (null: the null port again) and returns the one it replaces.
    static BattlePort* Install(BattlePort* port);
};

}  // namespace Kestrel
