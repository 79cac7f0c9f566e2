/*
 * Brings the outside services up once the platform's dependency check has answered. Start launches
 * the check and the StartUp coroutine; the check's callback writes its result into an atomic,
 * StartUp polls that once a frame, and on Done StartServices sets up remote configuration,
 * analytics and the revenue ids in that order. Standard exceptions thrown on the way are caught
 * and logged, and they end the start-up.
 */
#include "game/services/GameService.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/WallClock.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsRevenueAds.h"
#include "game/services/CorvidConfig.h"
#include "game/services/CorvidRemoteConfig.h"
#include "sdk/SdkServices.h"

using CorvidTeam::Sdk::IPlatformServices;
using CorvidTeam::Sdk::SdkServices;

namespace {
constexpr const char* LOG = "GameService";
void Error(const std::string& text) {
    Engine::Log::Write(Engine::LogLevel::Error, LOG, text);
}
}  // namespace

void GameService::RegisterTemplate() {
    // Static because Register is given its address; it is built on the first call and reused by
    // later ones.
    static const Engine::Template tpl(std::string(Attribute.Name), [](Engine::Transform* parent) {
        auto* go = Engine::GameObject::Create("GameService", parent);
        go->AddComponent<GameService>();
        return go;
    });
    Engine::Resources::Register(std::string(Attribute.Name), &tpl);
}

int GameService::DayOfYear(const Engine::DateTime& date) {
    const Engine::DateTime first(date.Year(), 1, 1, 0, 0, 0, date.Kind());
    // Date() drops the time of day, so whole days are counted: 1 January gives 0 + 1 = 1 and 1
    // February gives 31 + 1 = 32.
    return static_cast<int>((date.Date().Ticks() - first.Ticks()) / Engine::DateTime::TicksPerDay) + 1;
}

void GameService::Start() {
    if (started_ || isDestroy) return;
    started_ = true;
    try {
        IPlatformServices* platform = SdkServices::Instance().platformServices.get();
        if (!platform) throw std::runtime_error("no platform services");
        // If the check answers after this object has released the flag, the weak pointer fails to
        // lock and the answer is dropped.
        std::weak_ptr<std::atomic<VerifyServices>> ready = servicesReady_;
        platform->CheckAndFixDependencies([ready](IPlatformServices::DependencyStatus status) {
            if (auto flag = ready.lock())
                flag->store(status == IPlatformServices::DependencyStatus::Available ? VerifyServices::Done
                                                                                     : VerifyServices::Error);
        });
    } catch (const std::exception& e) {
        // The Error state lets StartUp leave its wait, and startFailed_ keeps it from logging a
        // second line.
        servicesReady_->store(VerifyServices::Error);
        Error(std::string("services Ready Error: ") + e.what());
        startFailed_ = true;
    }
    StartCoroutine(StartUp());
}

Engine::Routine GameService::StartUp() {
    while (servicesReady() == VerifyServices::Verifying) co_await Engine::NextFrame{};
    if (servicesReady() == VerifyServices::Done) {
        StartServices();
    } else if (!startFailed_) {
        // The check answered on its worker; its error is logged here, on the main thread.
        Error("services Ready  Error");
    }
}

void GameService::StartServices() {
    try {
        // Raised first because Analytics::Ready() tests it; set later, the user properties below
        // would be dropped.
        ServicesInitialized = true;
        CorvidRemoteConfig::RemoteConfigServiceInit();
        CorvidRemoteConfig::FetchData();
        auto& services = SdkServices::Instance();
        if (!services.analytics) throw std::runtime_error("no analytics service");
        services.analytics->SetAnalyticsCollectionEnabled(true);
        Analytics::SetUserProperty("last_login", std::to_string(DayOfYear(Engine::WallClock::LocalNow())));
        Analytics::SetUserProperty("app_version", std::to_string(CorvidConfig::versionCode));
        Analytics::SetUserProperty("current_level", "");
        services.analytics->SetSessionTimeoutDuration(SESSION_TIMEOUT_SECONDS);
        AnalyticsRevenueAds::Init();
    } catch (const std::exception& e) {
        Error(std::string("Init Services Error: ") + e.what());
        ServicesInitialized = false;
        // A start that fails before a fetch has ended still raises this flag, as FetchComplete
        // does.
        IsLoadRemoteConfigSucces = true;
    }
}
