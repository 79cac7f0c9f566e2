#pragma once
// The battle's calls into screens and services that live elsewhere (the screen hub, the ad
// facade, analytics, remote configuration, the rate prompt, the song browser). Each is a hook the
// owner of that piece sets when it starts; until a hook is set the call is logged and the battle
// goes on as it would without the service (no advertisement shown, no reward granted).
#include <functional>
#include <string>

#include "game/content/chart/Difficult.h"

namespace Engine::UI {
class Camera;
}

namespace Kestrel::Zik {

class BattleServices {
public:
    // Screen hub.
    static inline std::function<void(bool isLoading, float timeFade)> openLoading;
    static inline std::function<void(bool state)> setDisableWhenPlayGame;
    static inline std::function<void(const std::string&, Database::Difficult)> openUiWin;
    static inline std::function<void(const std::string&, Database::Difficult)> openUiLose;
    // The game entry object exists (the win refreshes the song browser and opens its screen).
    static inline std::function<bool()> gameManagerExists;
    static inline std::function<Engine::UI::Camera*()> lobbyCamera;
    // Song browser.
    static inline std::function<void()> reloadCurrentCategory;
    // Ad facade: interstitial placements, and rewarded advertisements (true when one is shown;
    // the handler then receives the reward value).
    static inline std::function<void(const std::string& placement)> showInterstitial;
    static inline std::function<bool(std::function<void(int)> onRewarded, const std::string& placement, bool isAutoLog)>
        showAdsReward;
    // Rate-game prompt.
    static inline std::function<void()> showRatePopup;
    // Remote configuration integer with its default.
    static inline std::function<int(const std::string& key, int defaultValue)> remoteInt;

    static void OpenLoading(bool isLoading, float timeFade);
    static void SetDisableWhenPlayGame(bool state);
    static void OpenUiWin(const std::string& songID, Database::Difficult diff);
    static void OpenUiLose(const std::string& songID, Database::Difficult diff);
    static bool GameManagerExists();
    static Engine::UI::Camera* LobbyCamera();
    static void ReloadCurrentCategory();
    static void ShowInterstitial(const std::string& placement);
    static bool ShowAdsReward(std::function<void(int)> onRewarded, const std::string& placement, bool isAutoLog);
    static void ShowRatePopup();
    static int RemoteInt(const std::string& key, int defaultValue);
    // Vibrates when the player's vibration setting is on.
    static void Vibrate(long milliseconds);

    // Forgets every hook (tests).
    static void Reset();
};

}  // namespace Kestrel::Zik
