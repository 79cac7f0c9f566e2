/*
 * Builds the full set of services from settings and keeps one set for the whole process.
 * CreateLocal fills every service pointer; Instance hands out the set in Slot, making a default
 * one on first use, while Install and Uninstall replace or drop it. Code that wants its own set
 * should install it before the first Instance call, or a default set is built first and then
 * thrown away.
 */
#include "sdk/SdkServices.h"

#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "sdk/ads/HeadlessAdPresenter.h"
#include "sdk/ads/LocalAdNetwork.h"
#include "sdk/analytics/LocalAnalyticsService.h"
#include "sdk/analytics/LocalAttribution.h"
#include "sdk/analytics/LocalCrashLog.h"
#include "sdk/appopen/LocalAppOpenAds.h"
#include "sdk/notifications/LocalNotificationService.h"
#include "sdk/platform/LocalPlatformServices.h"
#include "sdk/remote/LocalRemoteConfig.h"
#include "sdk/review/HeadlessReviewPresenter.h"
#include "sdk/review/LocalReviewService.h"
#include "sdk/web/CurlWebRequests.h"

namespace CorvidTeam::Sdk {
namespace {
// A function-local static is built on the first call, so the slot is ready even during another
// file's static initialisation.
std::unique_ptr<SdkServices>& Slot() {
    static std::unique_ptr<SdkServices> slot;
    return slot;
}
}  // namespace

std::unique_ptr<SdkServices> SdkServices::CreateLocal(const SdkSettings& settings,
                                                      const std::filesystem::path& dataDir) {
    auto s = std::make_unique<SdkServices>();
    s->settings = settings;
    s->dataDir = dataDir;
    settings.ApplyToPlatform();
    // One presenter serves both the ad network and the app-open ads, so the app-open close delay
    // also times interstitial and rewarded ads.
    auto adPresenter = std::make_shared<HeadlessAdPresenter>(
        HeadlessAdPresenter::Options{settings.appOpen.closeAfterSeconds, true, false});
    s->ads = std::make_unique<LocalAdNetwork>(settings.adNetwork, adPresenter);
    s->appOpenAds = std::make_unique<LocalAppOpenAds>(settings.appOpen, adPresenter);
    s->analytics = std::make_unique<LocalAnalyticsService>(settings.analytics, dataDir);
    s->crashLog = std::make_unique<LocalCrashLog>(dataDir);
    s->attribution = std::make_unique<LocalAttribution>(settings.attribution, dataDir);
    s->remoteConfig = std::make_unique<LocalRemoteConfig>(settings.remoteConfig, dataDir);
    s->platformServices = std::make_unique<LocalPlatformServices>(settings.platformServices);
    s->web = std::make_unique<CurlWebRequests>(settings.webRequests);
    s->review =
        std::make_unique<LocalReviewService>(settings.review, std::make_shared<HeadlessReviewPresenter>());
    s->notifications = std::make_unique<LocalNotificationService>(settings.notifications,
                                                                  settings.application.displayName, dataDir);
    return s;
}

void SdkServices::SetAdPresenter(std::shared_ptr<IAdPresenter> presenter) {
    // The pointer is copied here, not moved, because the app-open ads below need it too.
    if (auto* local = dynamic_cast<LocalAdNetwork*>(ads.get())) local->SetPresenter(presenter);
    if (auto* local = dynamic_cast<LocalAppOpenAds*>(appOpenAds.get())) local->SetPresenter(presenter);
}

void SdkServices::SetReviewPresenter(std::shared_ptr<IReviewPresenter> presenter) {
    if (auto* local = dynamic_cast<LocalReviewService*>(review.get()))
        local->SetPresenter(std::move(presenter));
}

SdkServices& SdkServices::Instance() {
    auto& slot = Slot();
    if (!slot) {
        auto dir = Engine::DataDirectory::Data();
        if (!dir) {
            // The error_code overloads report a file system failure here instead of throwing.
            std::error_code ec;
            dir = std::filesystem::temp_directory_path(ec) / Engine::DataDirectory::APP_FOLDER;
            std::filesystem::create_directories(*dir, ec);
            Engine::Log::Warningf("Sdk", "no data directory; services keep their files in {}", dir->string());
        }
        slot = CreateLocal(SdkSettings{}, *dir);
    }
    return *slot;
}

// Destroys the set installed before, so references taken earlier from Instance() dangle.
// Installing null leaves the slot empty.
void SdkServices::Install(std::unique_ptr<SdkServices> services) {
    Slot() = std::move(services);
}
bool SdkServices::Installed() {
    return Slot() != nullptr;
}
// Ends the life of references from Instance() as well; the next call there builds a new default
// set.
void SdkServices::Uninstall() {
    Slot().reset();
}

}  // namespace CorvidTeam::Sdk
