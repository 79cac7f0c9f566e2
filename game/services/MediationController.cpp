/*
 * Drives the ad network through its events. Init subscribes to the network's Initialized event and
 * starts it; OnSdkInitialized then attaches handlers for the kinds enabled in TypeAdsUse and asks
 * for the first advertisements. From there the handlers keep things going: a failed full-screen
 * load schedules another, and a closed or undisplayable advertisement is replaced at once. Each
 * subscription leaves an undo in unsubscribe_, which OnDestroy runs if the same network is still
 * installed.
 */
#include "game/services/MediationController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsRevenueAds.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/ImpressionData.h"
#include "game/services/KestrelAdManager.h"
#include "game/util/DebugCustom.h"
#include "sdk/SdkServices.h"

using CorvidTeam::Sdk::SdkServices;
using AdKind = CorvidTeam::Sdk::IAdNetwork::AdKind;
using AdInfo = CorvidTeam::Sdk::IAdNetwork::AdInfo;
using ErrorInfo = CorvidTeam::Sdk::IAdNetwork::ErrorInfo;
using Reward = CorvidTeam::Sdk::IAdNetwork::Reward;

namespace {
void Print(std::string_view line) {
    Engine::Log::Write(Engine::LogLevel::Info, MediationController::LOG, line);
}
// Returned by reference, so the unit id getters below hand out references into the installed
// settings and not copies.
const CorvidTeam::Sdk::SdkSettings::AdNetwork& Settings() {
    return SdkServices::Instance().settings.adNetwork;
}

// Subscribes and remembers how to let go again.
template <typename Event, typename Fn>
void Hook(std::vector<std::function<void()>>& undo, Event& event, Fn fn) {
    const auto id = event.Subscribe(std::move(fn));
    // The undo holds the event by reference, so it may run only while the network that owns the
    // event still exists. OnDestroy checks for that before running any.
    undo.push_back([&event, id] { event.Unsubscribe(id); });
}
}  // namespace

const std::string& MediationController::SdkKey() {
    return Settings().sdkKey;
}
const std::string& MediationController::InterstitialAdUnitId() {
    return Settings().interstitial.unitId;
}
const std::string& MediationController::RewardedAdUnitId() {
    return Settings().rewarded.unitId;
}
const std::string& MediationController::BannerAdUnitId() {
    return Settings().banner.unitId;
}
const std::string& MediationController::RewardedInterstitialAdUnitId() {
    return Settings().rewardedInterstitial.unitId;
}
const std::string& MediationController::MRecAdUnitId() {
    return Settings().mrec.unitId;
}

float MediationController::RetryDelay(int attempt) {
    // The handlers raise their counter before calling this, so a first failure passes 1 and waits
    // 2 seconds. The exponent is capped: attempt 9 gives min(6, 9) = 6 and a wait of 64 seconds,
    // however long the failures go on.
    return static_cast<float>(std::pow(2.0, std::min(MAX_RETRY_EXPONENT, attempt)));
}

void MediationController::OnDestroy() {
    // The network belongs to the installed service set; let go only if that set still holds it.
    if (network_ && SdkServices::Installed() && SdkServices::Instance().ads.get() == network_)
        for (auto& undo : unsubscribe_) undo();
    // Cleared even when the undos were not run, since they would then refer to events of a network
    // that is no longer the installed one. With network_ null as well, a second call finds nothing
    // to do.
    unsubscribe_.clear();
    network_ = nullptr;
}

void MediationController::Init() {
    network_ = SdkServices::Instance().ads.get();
    IAdNetwork* sdk = Network();
    // network_ stays null in this case, and the load, readiness and show methods test for that, so
    // they turn into calls that do nothing or answer false.
    if (!sdk) {
        Engine::Log::Write(Engine::LogLevel::Warning, LOG,
                           "no ad network is installed; no advertisement will load");
        return;
    }
    // Subscribed before Initialize, so the answer is not missed even if the network raises it
    // inside that call. The user id and the key are also handed over first.
    Hook(unsubscribe_, sdk->Initialized, [this](const IAdNetwork::Configuration& c) { OnSdkInitialized(c); });
    auto* attribution = SdkServices::Instance().attribution.get();
    // Without an attribution service the user id is an empty string, and the start goes on
    // regardless.
    sdk->SetUserId(attribution ? attribution->GetAttributionId() : std::string());
    sdk->SetSdkKey(SdkKey());
    sdk->Initialize();
}

// With the default flags only interstitials, rewarded videos and the banner are started. Each
// full-screen kind loads independently, so a failure of one does not hold up the others.
void MediationController::OnSdkInitialized(const IAdNetwork::Configuration&) {
    Print("Mediation SDK Initialized");
    if (HasFlag(TypeAdsUse, TypeAdsMediation::Inter)) InitializeInterstitialAds();
    if (HasFlag(TypeAdsUse, TypeAdsMediation::Reward)) InitializeRewardedAds();
    if (HasFlag(TypeAdsUse, TypeAdsMediation::Inter_Reward)) LoadRewardedInterstitialAd();
    if (HasFlag(TypeAdsUse, TypeAdsMediation::Banner)) InitializeBannerAds();
    if (HasFlag(TypeAdsUse, TypeAdsMediation::MRec)) InitializeMRecAds();
}

// Interstitials

void MediationController::InitializeInterstitialAds() {
    // network_ needs no null check here: this runs from the Initialized handler, which Init
    // attaches only to a network it has found.
    auto& events = network_->Interstitial;
    Hook(unsubscribe_, events.Loaded,
         [this](const std::string&, const AdInfo&) { interstitialRetryAttempt = 0; });
    // Counts failures since the last success, because Loaded sets the counter back to 0. Two
    // failures in a row wait 2 and then 4 seconds; after a successful load the next failure starts
    // again at 2.
    Hook(unsubscribe_, events.LoadFailed, [this](const std::string&, const ErrorInfo&) {
        ++interstitialRetryAttempt;
        Invoke("LoadInterstitial", RetryDelay(interstitialRetryAttempt), [this] { LoadInterstitial(); });
    });
    // A display failure is no load failure: the counter is left alone and the replacement is
    // requested without a delay. The facade is told first, since no Hidden handling is relied on
    // here to report the end.
    Hook(unsubscribe_, events.DisplayFailed, [this](const std::string&, const ErrorInfo&, const AdInfo&) {
        if (adsManager) adsManager->OnInterstitialDisplayFailed();
        LoadInterstitial();
    });
    Hook(unsubscribe_, events.Hidden, [this](const std::string&, const AdInfo&) {
        DebugCustom::Log("Interstitial dismissed");
        // The next load is requested before the facade hears of the dismissal, so whatever the
        // facade does in response comes after that request.
        LoadInterstitial();
        if (adsManager) adsManager->OnInterstitialDismissed();
    });
    Hook(unsubscribe_, events.Clicked, [this](const std::string&, const AdInfo&) {
        interstitialRetryAttempt = 0;
        SendAttribution("event_interstitial_ad_clicked", "interstitial_ad_clicked",
                        "interstitial_ad_clicked");
    });
    Hook(unsubscribe_, events.RevenuePaid, [this](const std::string&, const AdInfo& info) {
        Print("Interstitial revenue paid");
        SendRevenue(info, "interstitial", AdFormat::interstitial);
    });
    Hook(unsubscribe_, events.Displayed, [this](const std::string&, const AdInfo&) {
        Print("InterstitialDisplayedEvent");
        SendAttribution("event_interstitial_ad_impression", "event_interstitial_ad_impression",
                        "event_interstitial_ad_impression");
    });
    // Comes last, so that every handler is in place before the first load can report its result.
    LoadInterstitial();
}

void MediationController::LoadInterstitial() {
    if (IAdNetwork* sdk = Network()) sdk->LoadAd(AdKind::Interstitial, InterstitialAdUnitId());
}

bool MediationController::IsLoadInterstitial() const {
    const IAdNetwork* sdk = Network();
    return sdk && sdk->IsAdReady(AdKind::Interstitial, InterstitialAdUnitId());
}

void MediationController::ShowInterstitial(const std::string& placement) {
    // A true answer also proves that network_ is not null, which is why it is used below without a
    // check. Returning here leaves the app-open flag untouched when there is nothing to show.
    if (!IsLoadInterstitial()) return;
    AppOpenAdManager::Instance()->IsShowAds = false;
    network_->ShowAd(AdKind::Interstitial, InterstitialAdUnitId(), placement);
}

// Rewarded videos

void MediationController::InitializeRewardedAds() {
    auto& events = network_->Rewarded;
    Hook(unsubscribe_, events.Loaded, [this](const std::string&, const AdInfo&) {
        Print("Rewarded ad loaded");
        rewardedRetryAttempt = 0;
    });
    Hook(unsubscribe_, events.LoadFailed, [this](const std::string&, const ErrorInfo&) {
        ++rewardedRetryAttempt;
        Invoke("LoadRewardedAd", RetryDelay(rewardedRetryAttempt), [this] { LoadRewardedAd(); });
    });
    Hook(unsubscribe_, events.DisplayFailed,
         [this](const std::string&, const ErrorInfo&, const AdInfo&) { LoadRewardedAd(); });
    Hook(unsubscribe_, events.Displayed,
         [](const std::string&, const AdInfo&) { Print("Rewarded ad displayed"); });
    Hook(unsubscribe_, events.Clicked, [this](const std::string&, const AdInfo&) {
        DebugCustom::Log("Rewarded ad clicked");
        SendAttribution("event_video_reward_clicked", "clicked_video", "clicked_video");
    });
    // Only the reload happens here; the reward does not depend on this event, as it arrives
    // through RewardReceived.
    Hook(unsubscribe_, events.Hidden, [this](const std::string&, const AdInfo&) {
        Print("Rewarded ad dismissed");
        LoadRewardedAd();
    });
    Hook(unsubscribe_, events.RewardReceived, [this](const std::string&, const Reward&, const AdInfo&) {
        DebugCustom::Log("Rewarded ad received reward");
        // The amount passed on is a fixed 1, whatever the network's Reward holds. The callback is
        // tested first because calling an empty std::function throws.
        if (adsManager && adsManager->onGetReward) adsManager->onGetReward(1);
    });
    Hook(unsubscribe_, events.RevenuePaid, [this](const std::string&, const AdInfo& info) {
        Print("Rewarded ad revenue paid");
        SendRevenue(info, "video_reward", AdFormat::video_rewarded);
    });
    // As with interstitials, the first load waits until the handlers are attached, so a failure of
    // this very load already leads to a retry.
    LoadRewardedAd();
}

void MediationController::LoadRewardedAd() {
    if (IAdNetwork* sdk = Network()) sdk->LoadAd(AdKind::Rewarded, RewardedAdUnitId());
}

bool MediationController::IsLoadRewardedAd() const {
    const IAdNetwork* sdk = Network();
    return sdk && sdk->IsAdReady(AdKind::Rewarded, RewardedAdUnitId());
}

void MediationController::ShowRewardedAd(const std::string& placeId) {
    // The same guard as for interstitials: not ready means no show and no change to the app-open
    // flag, and ready means the network pointer is valid.
    if (!IsLoadRewardedAd()) return;
    AppOpenAdManager::Instance()->IsShowAds = false;
    network_->ShowAd(AdKind::Rewarded, RewardedAdUnitId(), placeId);
}

// Rewarded interstitials: only loaded when their flag is set; their handlers are not attached.

void MediationController::InitializeRewardedInterstitialAds() {
    LoadRewardedInterstitialAd();
}

void MediationController::LoadRewardedInterstitialAd() {
    IAdNetwork* sdk = Network();
    // Asks only when none is ready, whereas the other two full-screen kinds send their request
    // without looking.
    if (sdk && !IsRewardedInterstitialAdReady())
        sdk->LoadAd(AdKind::RewardedInterstitial, RewardedInterstitialAdUnitId());
}

bool MediationController::IsRewardedInterstitialAdReady() const {
    const IAdNetwork* sdk = Network();
    return sdk && sdk->IsAdReady(AdKind::RewardedInterstitial, RewardedInterstitialAdUnitId());
}

void MediationController::ShowRewardedInterstitialAd(const std::string& placeId) {
    // The readiness check covers the null network too, so the pointer can be used directly.
    if (IsRewardedInterstitialAdReady())
        network_->ShowAd(AdKind::RewardedInterstitial, RewardedInterstitialAdUnitId(), placeId);
}

void MediationController::OnRewardedInterstitialAdLoaded() {
    Print("Rewarded interstitial ad loaded");
    rewardedInterstitialRetryAttempt = 0;
}

void MediationController::OnRewardedInterstitialAdFailed(IAdNetwork::ErrorCode code) {
    Print("Rewarded interstitial ad failed to load with error code: " +
          std::to_string(static_cast<int>(code)));
    ++rewardedInterstitialRetryAttempt;
    Invoke("LoadRewardedInterstitialAd", RetryDelay(rewardedInterstitialRetryAttempt),
           [this] { LoadRewardedInterstitialAd(); });
}

void MediationController::OnRewardedInterstitialAdFailedToDisplay(IAdNetwork::ErrorCode code) {
    Print("Rewarded interstitial ad failed to display with error code: " +
          std::to_string(static_cast<int>(code)));
    LoadRewardedInterstitialAd();
}

void MediationController::OnRewardedInterstitialAdReceivedReward() {
    Print("Rewarded interstitial ad received reward");
    if (adsManager && adsManager->onGetReward) adsManager->onGetReward(1);
}

// Banner and medium rectangle

void MediationController::InitializeBannerAds() {
    IAdNetwork* sdk = Network();
    // sdk is used unchecked for the same reason as in the interstitial set-up: only the network's
    // own Initialized event leads here.
    auto& events = sdk->Banner;
    // The show request goes through KestrelAdManager and not straight to the network, because that
    // is where the suspended flag is tested. Calling the network from here would bring the banner
    // back during a suspension.
    Hook(unsubscribe_, events.Loaded, [](const std::string&, const AdInfo&) {
        Print("Banner ad loaded");
        Kestrel::KestrelAdManager::LoadBannerAds();
    });
    // A failed banner load is only logged; this class keeps no retry counter for banners and
    // schedules nothing.
    Hook(unsubscribe_, events.LoadFailed, [](const std::string&, const ErrorInfo& error) {
        Print(std::string("Banner ad failed to load with error code: ") + IAdNetwork::ErrorName(error.code));
    });
    Hook(unsubscribe_, events.Clicked, [](const std::string&, const AdInfo&) { Print("Banner ad clicked"); });
    Hook(unsubscribe_, events.RevenuePaid, [this](const std::string&, const AdInfo& info) {
        Print("Banner ad revenue paid");
        SendRevenue(info, "banner", AdFormat::banner);
    });
    // The banner is created before it is coloured and shown, as both later calls name it by the
    // same kind and unit id. An alpha of 0 makes its background fully transparent.
    sdk->CreateBanner(AdKind::Banner, BannerAdUnitId(), IAdNetwork::BannerPosition::BottomCenter);
    sdk->SetBannerBackgroundColor(AdKind::Banner, BannerAdUnitId(), Engine::Color(0, 0, 0, 0));
    sdk->ShowBanner(AdKind::Banner, BannerAdUnitId());
}

void MediationController::InitializeMRecAds() {
    // Only creates the rectangle; no show call is made here, and isMRecShowing accordingly stays
    // false.
    network_->CreateBanner(AdKind::MRec, MRecAdUnitId(), IAdNetwork::BannerPosition::BottomCenter);
}

bool MediationController::ShowBanner() {
    return true;
}

void MediationController::HideBanner() {
    // Hides the banner at the network and does not touch KestrelAdManager's suspended flag, so a
    // later load may show it again.
    if (IAdNetwork* sdk = Network()) sdk->HideBanner(AdKind::Banner, BannerAdUnitId());
}

void MediationController::ToggleBannerVisibility() {
    IAdNetwork* sdk = Network();
    if (!sdk) return;
    if (isBannerShowing)
        sdk->HideBanner(AdKind::Banner, BannerAdUnitId());
    else
        sdk->ShowBanner(AdKind::Banner, BannerAdUnitId());
    isBannerShowing = !isBannerShowing;
}

void MediationController::ToggleMRecVisibility() {
    IAdNetwork* sdk = Network();
    if (!sdk) return;
    if (isMRecShowing)
        sdk->HideBanner(AdKind::MRec, MRecAdUnitId());
    else
        sdk->ShowBanner(AdKind::MRec, MRecAdUnitId());
    isMRecShowing = !isMRecShowing;
}

// Reports

void MediationController::SendRevenue(const AdInfo& info, const char* formatText, AdFormat format) {
    // Kept between impressions: its texts are assigned into the room the last one left.
    ImpressionData& data = impression_;
    // The country comes from the network's configuration, not from the impression, and is empty
    // without a network. All six fields are assigned on every call, so nothing of the previous
    // impression is left in the reused record.
    data.CountryCode = Network() ? network_->GetConfiguration().countryCode : std::string();
    data.NetworkName = info.networkName;
    data.AdUnitIdentifier = info.adUnitIdentifier;
    data.Placement = info.placement;
    data.Revenue = info.revenue;
    // The format travels twice, as text in the record and as the enum argument, and callers must
    // pass a matching pair, such as "video_reward" with AdFormat::video_rewarded.
    data.AdFormat = formatText;
    // data refers to the member, which the next impression overwrites, so a receiver that needs
    // the values later has to copy them.
    AnalyticsRevenueAds::SendEvent(data, format);
}

void MediationController::SendAttribution(const std::string& name, const std::string& key,
                                          const std::string& value) {
    // The service is looked up for each event and not kept from Init. Without one the event is
    // dropped silently; otherwise it is sent with a single key and value.
    if (auto* attribution = SdkServices::Instance().attribution.get())
        attribution->LogEvent(name, {{key, value}});
}
