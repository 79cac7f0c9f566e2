/*
 * Declares, as pure virtual calls, how a caller loads, shows and hides interstitials, rewarded
 * advertisements and banners without knowing the class behind them. Events come back through
 * std::function callbacks, given either to a Register call beforehand or along with the show call
 * itself.
 */
#pragma once
// What the service layer's advertisement service offers, in slot order.
#include <functional>
#include <string>

#include "game/services/INimboService.h"
#include "game/services/RewardAdStatus.h"

namespace CorvidTeam::Sdk::Services::Interfaces {

class IAdsManager : public INimboService {
public:
    using Callback = std::function<void()>;
    using RewardCallback = std::function<void(int)>;

    virtual void RegisterInterstitialListener(Callback onOpened, Callback onClosed,
                                              Callback onLeavingApplication, RewardCallback onGetReward) = 0;
    virtual void LoadInterstitial(int adsId, bool isRefresh) = 0;
    virtual bool ShowInterstitial(const std::string& _placement, int adsId) = 0;
    // Takes the callbacks in the same order as RegisterInterstitialListener. The first three share
    // one type, so swapping them still compiles.
    virtual bool ShowInterstitial(const std::string& _placement, int adsId, Callback onOpened,
                                  Callback onClosed, Callback onLeavingApplication,
                                  RewardCallback onGetReward) = 0;
    virtual bool HideInterstitial(int adsId) = 0;
    virtual bool IsInterstitialLoaded(int adsId) = 0;
    virtual bool OnBack() = 0;
    // The callback comes before the placement here, the reverse of ShowInterstitial. The status
    // tells the caller why nothing was shown, which a bool could not.
    virtual RewardAdStatus ShowAdsReward(RewardCallback OnRewarded, const std::string& _placement,
                                         bool isAutoLog) = 0;
    virtual void RegisterBannerListener(Callback onOpened, Callback onClosed,
                                        Callback onLeavingApplication) = 0;
    virtual bool ShowBanner(int bannerId) = 0;
    virtual bool HideBanner(int bannerId) = 0;
    virtual int GetBannerWidth() = 0;
    virtual int GetBannerHeight() = 0;
};

}  // namespace CorvidTeam::Sdk::Services::Interfaces
