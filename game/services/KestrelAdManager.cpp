#include "game/services/KestrelAdManager.h"

#include "engine/core/Log.h"
#include "game/services/AdEnums.h"
#include "game/services/AdManager.h"

namespace Kestrel {

using CorvidTeam::Sdk::Services::Ads::AdEnums;
using CorvidTeam::Sdk::Services::Ads::AdManager;

namespace {
constexpr const char* LOG = "KestrelAdManager";
bool Present() {
    if (AdManager::Instance) return true;
    Engine::Log::Write(Engine::LogLevel::Warning, LOG, "no advertisement service in the scene");
    return false;
}
}  // namespace

void KestrelAdManager::Init() {
    if (!Present()) return;
    AdManager::Instance->Init();
    LoadBannerAds();
}

void KestrelAdManager::LoadBannerAds() {
    if (AdManager::Instance) AdManager::Instance->ShowBanner(1);
}

void KestrelAdManager::ShowInterstitial(std::string_view _placement) {
    if (!Present()) return;
    AdManager::Instance->ShowInterstitial(std::string(_placement),
                                          static_cast<int>(AdEnums::ShowType::INTERSTITIAL));
}

RewardAdStatus KestrelAdManager::ShowAdsReward(std::function<void(int)> onRewarded,
                                               std::string_view placement, bool isAutoLog) {
    if (!Present()) {
        ShowMessage(MESSAGE_NO_VIDEO);
        return RewardAdStatus::NoVideoNoInterstitialReward;
    }
    const RewardAdStatus status =
        AdManager::Instance->ShowAdsReward(std::move(onRewarded), std::string(placement), isAutoLog);
    if (status == RewardAdStatus::NoVideoNoInterstitialReward)
        ShowMessage(MESSAGE_NO_VIDEO);
    else if (status == RewardAdStatus::NoInternet)
        ShowMessage(MESSAGE_NO_INTERNET);
    return status;
}

void KestrelAdManager::ShowMessage(std::string_view text) {
    // The message box of the screen framework is not in the tree yet; until it is, the text
    // goes to the log so it is not lost.
    Engine::Log::Write(Engine::LogLevel::Info, "Dialog", text);
}

}  // namespace Kestrel
