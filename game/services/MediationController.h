#pragma once
// The one class that talks to the ad network: starts it, keeps every enabled full-screen kind
// loaded (reloading after each show, retrying failed loads after 2, 4, 8, 16, 32 and then 64
// seconds), shows on the facade's request, puts the banner up, forwards rewards to the facade,
// and hands every paid impression to the revenue report.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/services/AdFormat.h"
#include "game/services/ImpressionData.h"
#include "game/services/TypeAdsMediation.h"
#include "sdk/ads/IAdNetwork.h"

namespace CorvidTeam::Sdk::Services::Ads {
class AdManager;
}

class MediationController final : public Engine::Behaviour {
public:
    using IAdNetwork = CorvidTeam::Sdk::IAdNetwork;

    static constexpr const char* LOG = "Mediation";
    static constexpr int MAX_RETRY_EXPONENT = 6;

    Engine::Ref<CorvidTeam::Sdk::Services::Ads::AdManager> adsManager;
    TypeAdsMediation TypeAdsUse =
        TypeAdsMediation::Inter | TypeAdsMediation::Banner | TypeAdsMediation::Reward;

    bool isBannerShowing = false;
    bool isMRecShowing = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    int rewardedInterstitialRetryAttempt = 0;

    // Unit ids and the key come from the settings file.
    static const std::string& SdkKey();
    static const std::string& InterstitialAdUnitId();
    static const std::string& RewardedAdUnitId();
    static const std::string& BannerAdUnitId();
    static const std::string& RewardedInterstitialAdUnitId();
    static const std::string& MRecAdUnitId();

    void Init();
    void LoadInterstitial();
    bool IsLoadInterstitial() const;
    void ShowInterstitial(const std::string& placement);
    void LoadRewardedAd();
    bool IsLoadRewardedAd() const;
    void ShowRewardedAd(const std::string& placeId);
    void LoadRewardedInterstitialAd();
    bool IsRewardedInterstitialAdReady() const;
    void ShowRewardedInterstitialAd(const std::string& placeId);
    bool ShowBanner();
    void HideBanner();

    // The delay before the next retry once a kind's counter has reached `attempt`.
    static float RetryDelay(int attempt);

protected:
    void OnDestroy() override;

private:
    void OnSdkInitialized(const IAdNetwork::Configuration& configuration);
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeRewardedInterstitialAds();
    void InitializeBannerAds();
    void InitializeMRecAds();
    void ToggleBannerVisibility();
    void ToggleMRecVisibility();
    void OnRewardedInterstitialAdLoaded();
    void OnRewardedInterstitialAdFailed(IAdNetwork::ErrorCode code);
    void OnRewardedInterstitialAdFailedToDisplay(IAdNetwork::ErrorCode code);
    void OnRewardedInterstitialAdReceivedReward();
    void SendRevenue(const IAdNetwork::AdInfo& info, const char* formatText, AdFormat format);
    void SendAttribution(const std::string& name, const std::string& key, const std::string& value);
    IAdNetwork* Network() const { return network_; }

    IAdNetwork* network_ = nullptr;
    std::vector<std::function<void()>> unsubscribe_;
    ImpressionData impression_;
};
