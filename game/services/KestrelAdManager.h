#pragma once
// What screens call to show advertisements: placements are the names of AnalyticPlacements
// (song placements append the song id). Rewarded requests take a callback that runs at most once,
// with 1, after the advertisement has earned its reward; when nothing can be shown the player
// is told "No Video!" or "No Internet!" here.
#include <functional>
#include <string>
#include <string_view>

#include "game/services/RewardAdStatus.h"

namespace Kestrel {

class KestrelAdManager {
public:
    static constexpr std::string_view MESSAGE_NO_VIDEO = "No Video!";
    static constexpr std::string_view MESSAGE_NO_INTERNET = "No Internet!";

    // Once, from the game entry at start-up: starts the ad network and asks for the banner.
    static void Init();
    static void LoadBannerAds();
    // While suspended (a practice run) the banner is hidden, and stays hidden when it reloads.
    static void SuspendBanner(bool suspended);
    static bool BannerSuspended() { return bannerSuspended; }
    // Never blocks and never calls back: shows the interstitial if one is loaded, else asks for one.
    static void ShowInterstitial(std::string_view _placement);
    static RewardAdStatus ShowAdsReward(std::function<void(int)> onRewarded, std::string_view placement,
                                        bool isAutoLog);

private:
    static void ShowMessage(std::string_view text);
    static inline bool bannerSuspended = false;
};

}  // namespace Kestrel
