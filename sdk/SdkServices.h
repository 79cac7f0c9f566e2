#pragma once
// The set of outside services the game talks to, made from the settings. The game's service
// layer reaches them through `SdkServices::Instance()`; a test installs its own set (local
// services over a temporary data directory, or any interface replaced by a fake).
#include <filesystem>
#include <memory>

#include "sdk/ads/IAdNetwork.h"
#include "sdk/ads/IAdPresenter.h"
#include "sdk/analytics/IAnalyticsService.h"
#include "sdk/analytics/IAttribution.h"
#include "sdk/analytics/ICrashLog.h"
#include "sdk/appopen/IAppOpenAds.h"
#include "sdk/notifications/INotificationService.h"
#include "sdk/platform/IPlatformServices.h"
#include "sdk/remote/IRemoteConfig.h"
#include "sdk/review/IReviewPresenter.h"
#include "sdk/review/IReviewService.h"
#include "sdk/settings/SdkSettings.h"
#include "sdk/web/IWebRequests.h"

namespace CorvidTeam::Sdk {

struct SdkServices {
    SdkSettings settings;
    std::filesystem::path dataDir;

    std::unique_ptr<IAdNetwork> ads;
    std::unique_ptr<IAppOpenAds> appOpenAds;
    std::unique_ptr<IAnalyticsService> analytics;
    std::unique_ptr<ICrashLog> crashLog;
    std::unique_ptr<IAttribution> attribution;
    std::unique_ptr<IRemoteConfig> remoteConfig;
    std::unique_ptr<IPlatformServices> platformServices;
    std::unique_ptr<IWebRequests> web;
    std::unique_ptr<IReviewService> review;
    std::unique_ptr<INotificationService> notifications;

    // Local services over `dataDir`, with headless presenters until SetAdPresenter /
    // SetReviewPresenter hand them the UI's. Applies the settings' reachability.
    static std::unique_ptr<SdkServices> CreateLocal(const SdkSettings& settings,
                                                    const std::filesystem::path& dataDir);

    // Reaches the local ad network, app-open SDK and review stand-ins (others are left alone).
    void SetAdPresenter(std::shared_ptr<IAdPresenter> presenter);
    void SetReviewPresenter(std::shared_ptr<IReviewPresenter> presenter);

    // The installed set; when none is installed, local services from default settings over
    // the default data directory (a temporary one if that cannot be made).
    static SdkServices& Instance();
    static void Install(std::unique_ptr<SdkServices> services);
    static bool Installed();
    static void Uninstall();
};

}  // namespace CorvidTeam::Sdk
