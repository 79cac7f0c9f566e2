/*
 * Turns requests for advertisements into calls on the mediation controller and routes rewards back
 * to whoever asked. A reward request stores its callback and placement, then tries a rewarded
 * video and after it one kind of interstitial. Showing goes through a single listener set and a
 * single stored request, so a newer request replaces the older one. A plain interstitial standing
 * in for a video pays only when its dismissal is reported, which is tracked by a pending flag.
 */
#include "game/services/AdManager.h"

#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Reachability.h"
#include "game/services/Analytics.h"
#include "game/services/SdkManager.h"
#include "game/util/DebugCustom.h"

namespace CorvidTeam::Sdk::Services::Ads {

using Interfaces::ServiceType;
using Manager::SdkManager;

namespace {
constexpr int Id(AdEnums::ShowType type) {
    return static_cast<int>(type);
}
// Throws std::logic_error; being noreturn, it lets the callers with a return type omit a return
// statement.
[[noreturn]] void NotImplemented(const char* what) {
    throw std::logic_error(std::string(what) + " is not implemented");
}
}  // namespace

// The first instance registers itself and survives scene changes; a later one destroys its own
// object, so reloading a scene does not leave two managers.
void AdManager::Awake() {
    if (!Instantiated()) {
        SdkManager::Instance()->RegisterService(ServiceType::ADVERTISEMENT, this);
        RegisterInstance();
        if (auto* app = Engine::Application::Current()) app->Scenes().DontDestroyOnLoad(gameObject());
    } else if (Instance() != this) {
        Engine::Object::Destroy(gameObject());
    }
}

void AdManager::OnDestroy() {
    SdkManager::Instance()->UnregisterService(ServiceType::ADVERTISEMENT, this);
    ClearInstance();
}

void AdManager::Init() {
    if (Mediation) Mediation->Init();
}

void AdManager::RegisterInterstitialListener(Callback onOpened, Callback onClosed_,
                                             Callback onLeavingApplication_, RewardCallback onGetReward_) {
    onOpening = std::move(onOpened);
    onClosed = std::move(onClosed_);
    onLeavingApplication = std::move(onLeavingApplication_);
    onGetReward = std::move(onGetReward_);
    // A new listener set belongs to a new request: an earlier interstitial reward lapses.
    interstitialRewardPending = false;
}

void AdManager::LoadInterstitial(int, bool) {
    NotImplemented("LoadInterstitial");
}
bool AdManager::OnBack() {
    NotImplemented("OnBack");
}
int AdManager::GetBannerWidth() {
    NotImplemented("GetBannerWidth");
}
int AdManager::GetBannerHeight() {
    NotImplemented("GetBannerHeight");
}
bool AdManager::HideInterstitial(int) {
    return false;
}
void AdManager::RegisterBannerListener(Callback, Callback, Callback) {}

// Checks loading first, which also proves that Mediation is set before the video and interstitial
// branches use it. For NO_AD that check has already called onClosed, so true here means the flow
// may continue although nothing was shown.
bool AdManager::ShowInterstitial(const std::string& _placement, int adsId) {
    if (!IsInterstitialLoaded(adsId)) return false;
    switch (static_cast<ShowType>(adsId)) {
        case ShowType::VIDEO_REWARD:
            Mediation->ShowRewardedAd(_placement);
            return true;
        case ShowType::INTERSTITIAL:
            Analytics::LogEventShowInter(_placement);
            Analytics::LogEventByName(_placement);
            Mediation->ShowInterstitial(_placement);
            return true;
        case ShowType::NO_AD:
            return true;
        default:
            return false;
    }
}

bool AdManager::ShowInterstitial(const std::string& _placement, int adsId, Callback onOpened,
                                 Callback onClosed_, Callback onLeavingApplication_,
                                 RewardCallback onGetReward_) {
    // Listeners go to the manager held by the registry, or to this one when none is registered.
    // They are stored before showing so that early events already find them.
    Interfaces::IAdsManager* registered = SdkManager::Instance()->AdsManager();
    (registered ? registered : this)
        ->RegisterInterstitialListener(std::move(onOpened), std::move(onClosed_),
                                       std::move(onLeavingApplication_), std::move(onGetReward_));
    return ShowInterstitial(_placement, adsId);
}

// Not a pure query: when nothing is loaded it starts a load and returns false, so a later attempt
// may succeed. For NO_AD it runs the close callback at once.
bool AdManager::IsInterstitialLoaded(int adsId) {
    switch (static_cast<ShowType>(adsId)) {
        case ShowType::VIDEO_REWARD:
            if (Mediation && Mediation->IsLoadRewardedAd()) return true;
            if (Mediation) Mediation->LoadRewardedAd();
            return false;
        case ShowType::INTERSTITIAL:
            if (Mediation && Mediation->IsLoadInterstitial()) return true;
            if (Mediation) Mediation->LoadInterstitial();
            return false;
        case ShowType::NO_AD:
            if (onClosed) onClosed();
            return true;
        default:
            return false;
    }
}

// True only for a loaded rewarded video. Otherwise it begins loading the fallback that
// ShowAdsReward would try next, chosen by the same Inter_Reward flag.
bool AdManager::IsReady() {
    if (!Mediation) return false;
    if (Mediation->IsLoadRewardedAd()) return true;
    if (HasFlag(Mediation->TypeAdsUse, TypeAdsMediation::Inter_Reward))
        Mediation->LoadRewardedInterstitialAd();
    else
        Mediation->LoadInterstitial();
    return false;
}

// Logs the watched video under the placement of the current request before paying out; with no
// callback stored, neither happens.
void AdManager::VideoWrapper(int x) {
    if (!rewardCallback) return;
    Analytics::LogEventWatchVideo(rewardPlacement);
    Analytics::LogEventByName(rewardPlacement);
    rewardCallback(x);
}

// Used for the interstitial fallbacks, which must not count as watched videos in analytics.
void AdManager::PlainWrapper(int x) {
    if (rewardCallback) rewardCallback(x);
}

// The result tells which route was chosen, not that the reward was earned; that comes later
// through OnRewarded. Any reward still pending from an earlier request is dropped first, even when
// this one ends at the reachability check.
RewardAdStatus AdManager::ShowAdsReward(RewardCallback OnRewarded, const std::string& _placement,
                                        bool isAutoLog) {
    rewardCallback = std::move(OnRewarded);
    rewardPlacement = _placement;
    interstitialRewardPending = false;
    if (!Engine::Reachability::IsReachable()) {
        if (isAutoLog) {
            Analytics::LogEventByName(MONETIZE_REWARD_NO_INTERNET);
            Analytics::LogEventByName(MONETIZE_INTERSTITIAL_NO_INTERNET);
        }
        return RewardAdStatus::NoInternet;
    }
    if (IsReady()) {
        ShowInterstitial(_placement, Id(ShowType::VIDEO_REWARD), nullptr, nullptr, nullptr,
                         [this](int x) { VideoWrapper(x); });
        return RewardAdStatus::ShowVideoReward;
    }
    if (isAutoLog) Analytics::LogEventByName(MONETIZE_NO_REWARD);
    const bool interReward = Mediation && HasFlag(Mediation->TypeAdsUse, TypeAdsMediation::Inter_Reward);
    // The flag selects one fallback only. With Inter_Reward set, a plain interstitial is not tried
    // even if the rewarded one is unready, and the method runs on to the final "nothing available"
    // result.
    if (interReward) {
        if (Mediation->IsRewardedInterstitialAdReady()) {
            ShowInterstitial(_placement, Id(ShowType::INTERSTITIAL_REWARD), nullptr, nullptr, nullptr,
                             [this](int x) { PlainWrapper(x); });
            return RewardAdStatus::ShowInterstitialReward;
        }
    } else if (IsInterstitialLoaded(Id(ShowType::INTERSTITIAL))) {
        // The pending flag is set after the call because registering the listeners clears it;
        // setting it earlier would lose the reward.
        if (ShowInterstitial(_placement, Id(ShowType::INTERSTITIAL), nullptr, nullptr, nullptr,
                             [this](int x) { PlainWrapper(x); }))
            interstitialRewardPending = true;
        return RewardAdStatus::ShowInterstitialReward;
    }
    if (isAutoLog) {
        Analytics::LogEventByName(MONETIZE_NO_INTERSTITIAL);
        Analytics::LogEventByName(MONETIZE_NO_REWARD_NO_INTERSTITIAL);
    }
    return RewardAdStatus::NoVideoNoInterstitialReward;
}

// Clears the flag before paying, so a repeated dismissal report grants nothing. The callback here
// is the PlainWrapper lambda, which passes the 1 on to the requester.
void AdManager::OnInterstitialDismissed() {
    if (!interstitialRewardPending) return;
    interstitialRewardPending = false;
    if (onGetReward) onGetReward(1);
}

void AdManager::OnInterstitialDisplayFailed() {
    interstitialRewardPending = false;
}

// An exception from the mediation layer is logged and becomes false, so a banner failure does not
// interrupt the caller.
bool AdManager::ShowBanner(int) {
    try {
        return Mediation ? Mediation->ShowBanner() : false;
    } catch (const std::exception& e) {
        DebugCustom::Log(e.what());
        return false;
    }
}

// Reports true even without a mediation controller, as there is then no banner to hide.
bool AdManager::HideBanner(int) {
    if (Mediation) Mediation->HideBanner();
    return true;
}

}  // namespace CorvidTeam::Sdk::Services::Ads
