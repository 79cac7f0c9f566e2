/*
 * Stands between the screens and AdManager, adding the checks and player messages that AdManager's
 * callers would otherwise repeat. AdManager may be absent from a scene, so each entry point tests
 * for it before use. The shared `bannerSuspended` flag decides whether a banner request goes
 * through.
 */
#include "game/services/KestrelAdManager.h"

#include "engine/core/Log.h"
#include "game/core/ui/PopupDialogCanvas.h"
#include "game/services/AdEnums.h"
#include "game/services/AdFreeScreen.h"
#include "game/services/AdManager.h"

namespace Kestrel {

using CorvidTeam::Sdk::Services::Ads::AdEnums;
using CorvidTeam::Sdk::Services::Ads::AdManager;

namespace {
constexpr const char* LOG = "KestrelAdManager";
bool Present() {
    if (AdManager::Instance()) return true;
    Engine::Log::Write(Engine::LogLevel::Warning, LOG, "no advertisement service in the scene");
    return false;
}
}  // namespace

void KestrelAdManager::Init() {
    if (!Present()) return;
    // Cleared before LoadBannerAds, which returns without asking while the flag is set.
    bannerSuspended = false;
    AdManager::Instance()->Init();
    LoadBannerAds();
}

void KestrelAdManager::LoadBannerAds() {
    if (bannerSuspended) return;
    if (AdManager::Instance()) AdManager::Instance()->ShowBanner(1);
}

void KestrelAdManager::SuspendBanner(bool suspended) {
    if (bannerSuspended == suspended) return;
    // Recorded even when there is no AdManager, so a later LoadBannerAds still respects the
    // suspension. Repeating the current state returns above, without another show or hide.
    bannerSuspended = suspended;
    if (!AdManager::Instance()) return;
    if (suspended)
        AdManager::Instance()->HideBanner(1);
    else
        AdManager::Instance()->ShowBanner(1);
}

void KestrelAdManager::ShowInterstitial(std::string_view _placement) {
    if (!Present()) return;
    // The request is dropped, not queued: once the screen is released, a caller has to ask again.
    if (Kestrel::AdFreeScreen::Held()) {
        Engine::Log::Write(
            Engine::LogLevel::Info, LOG,
            "no interstitial over a screen that must not be covered: " + std::string(_placement));
        return;
    }
    AdManager::Instance()->ShowInterstitial(std::string(_placement),
                                            static_cast<int>(AdEnums::ShowType::INTERSTITIAL));
}

// Without an AdManager, `onRewarded` is discarded uncalled and the player gets the same message as
// for a missing video. Otherwise the callback moves to AdManager, and the returned status picks
// the message; any status but the two tested passes back without one.
RewardAdStatus KestrelAdManager::ShowAdsReward(std::function<void(int)> onRewarded,
                                               std::string_view placement, bool isAutoLog) {
    if (!Present()) {
        ShowMessage(MESSAGE_NO_VIDEO);
        return RewardAdStatus::NoVideoNoInterstitialReward;
    }
    const RewardAdStatus status =
        AdManager::Instance()->ShowAdsReward(std::move(onRewarded), std::string(placement), isAutoLog);
    if (status == RewardAdStatus::NoVideoNoInterstitialReward)
        ShowMessage(MESSAGE_NO_VIDEO);
    else if (status == RewardAdStatus::NoInternet)
        ShowMessage(MESSAGE_NO_INTERNET);
    return status;
}

// Falls back to a log warning when no dialog exists, so the caller still gets its status.
void KestrelAdManager::ShowMessage(std::string_view text) {
    if (auto* dialog = UI::PopupDialogCanvas::Instance())
        dialog->Show(std::string(text));
    else
        Engine::Log::Write(Engine::LogLevel::Warning, LOG,
                           std::string("no message box for: ") + std::string(text));
}

}  // namespace Kestrel
