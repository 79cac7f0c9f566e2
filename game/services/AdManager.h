#pragma once
// The advertisement service of the service layer: registers itself with the registry, holds the
// mediation controller and the listener slots, and decides what serves a reward request.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/services/AdEnums.h"
#include "game/services/IAdsManager.h"
#include "game/services/MediationController.h"
#include "game/util/Singleton.h"

namespace CorvidTeam::Sdk::Services::Ads {

class AdManager final : public Engine::Behaviour,
                        public Interfaces::IAdsManager,
                        public SingleInstance<AdManager> {
public:
    using ShowType = AdEnums::ShowType;

    static constexpr const char* MONETIZE_REWARD_NO_INTERNET = "Monetize_reward_no_internet";
    static constexpr const char* MONETIZE_INTERSTITIAL_NO_INTERNET = "Monetize_interstitial_no_internet";
    static constexpr const char* MONETIZE_NO_REWARD = "Monetize_no_reward";
    static constexpr const char* MONETIZE_NO_INTERSTITIAL = "Monetize_no_interstitial";
    static constexpr const char* MONETIZE_NO_REWARD_NO_INTERSTITIAL = "Monetize_no_reward_no_interstitial";

    Engine::Ref<MediationController> Mediation;

    // The listener set: one slot per callback.
    Callback onLoaded;
    std::function<void(std::string)> onFailedToLoad;
    Callback onOpening;
    Callback onClosed;
    Callback onLeavingApplication;
    RewardCallback onGetReward;

    void Init();

    void RegisterInterstitialListener(Callback onOpened, Callback onClosed, Callback onLeavingApplication,
                                      RewardCallback onGetReward) override;
    void LoadInterstitial(int adsId, bool isRefresh) override;
    bool ShowInterstitial(const std::string& _placement, int adsId) override;
    bool ShowInterstitial(const std::string& _placement, int adsId, Callback onOpened, Callback onClosed,
                          Callback onLeavingApplication, RewardCallback onGetReward) override;
    bool HideInterstitial(int adsId) override;
    bool IsInterstitialLoaded(int adsId) override;
    bool OnBack() override;
    RewardAdStatus ShowAdsReward(RewardCallback OnRewarded, const std::string& _placement,
                                 bool isAutoLog) override;
    void RegisterBannerListener(Callback onOpened, Callback onClosed, Callback onLeavingApplication) override;
    bool ShowBanner(int bannerId) override;
    bool HideBanner(int bannerId) override;
    int GetBannerWidth() override;
    int GetBannerHeight() override;

    // The mediation controller reports the end of an interstitial. One shown in place of a
    // missing rewarded video grants the pending reward (with 1) when it is dismissed, once;
    // a display failure drops it.
    void OnInterstitialDismissed();
    void OnInterstitialDisplayFailed();
    bool HasPendingInterstitialReward() const { return interstitialRewardPending; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool IsReady();
    void VideoWrapper(int x);
    void PlainWrapper(int x);

    // What the current reward request captured for the wrappers.
    RewardCallback rewardCallback;
    std::string rewardPlacement;
    bool interstitialRewardPending = false;
};

}  // namespace CorvidTeam::Sdk::Services::Ads
