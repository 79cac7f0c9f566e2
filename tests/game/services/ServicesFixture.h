#pragma once
// The service layer over the real local stand-ins: a fresh data directory and store, pinned clock
// and network, an ad facade wired to its mediation controller, and readers for analytics.jsonl.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/ui/PopupDialogCanvas.h"
#include "game/core/ui/WaitingCanvas.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsRevenueAds.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/CorvidRemoteConfig.h"
#include "game/services/GameService.h"
#include "game/services/KestrelAdManager.h"
#include "game/services/MediationController.h"
#include "sdk/SdkServices.h"
#include "sdk/ads/CallbackAdPresenter.h"
#include "sdk/ads/LocalAdNetwork.h"
#include "sdk/analytics/EventFile.h"
#include "tests/sdk/SdkTestSupport.h"

namespace ServicesTest {

using CorvidTeam::Sdk::AdSession;
using CorvidTeam::Sdk::SdkServices;
using CorvidTeam::Sdk::SdkSettings;
using CorvidTeam::Sdk::Services::Ads::AdManager;

class ServicesFixture : public ::testing::Test {
protected:
    SdkTest::TempDir dir;
    SdkTest::Environment environment;  // noon UTC, local = UTC, network reachable
    Engine::Application app;
    Engine::LogCapture log;
    std::shared_ptr<Engine::MemoryKeyValueStore> store = std::make_shared<Engine::MemoryKeyValueStore>();
    SdkSettings settings;
    // Ads on screen; each is closed by the test (or by `autoClose` after its reward is earned).
    std::vector<std::shared_ptr<AdSession>> sessions;
    bool autoClose = true;

    AdManager* ads = nullptr;
    MediationController* mediation = nullptr;

    void SetUp() override {
        Engine::PlayerPrefs::Install(store);
        CorvidRemoteConfig::Reset();
        AppOpenAdManager::ResetInstance();
        AnalyticsRevenueAds::AttributionID.clear();
        AnalyticsRevenueAds::AnalyticsInstanceID.clear();
        settings.platformServices.latencySeconds = 0.0;
        settings.adNetwork.initLatencySeconds = 0.1;
        for (auto* unit :
             {&settings.adNetwork.interstitial, &settings.adNetwork.rewarded, &settings.adNetwork.banner})
            unit->loadLatencySeconds = 0.1;
        settings.adNetwork.rewardedCountdownSeconds = 2.0;
        Kestrel::UI::PopupDialogCanvas::RegisterTemplate();
        Kestrel::UI::WaitingCanvas::RegisterTemplate();
    }
    void TearDown() override {
        if (ads) Engine::Object::DestroyImmediate(ads->gameObject());
        if (auto* service = GameService::Live()) Engine::Object::DestroyImmediate(service->gameObject());
        SdkServices::Uninstall();
        CorvidRemoteConfig::Reset();
        AppOpenAdManager::ResetInstance();
    }

    // Installs the local services made from `settings`; ads are handed to the test.
    void Install() {
        auto services = SdkServices::CreateLocal(settings, dir.path());
        services->SetAdPresenter(std::make_shared<CorvidTeam::Sdk::CallbackAdPresenter>(
            [this](const std::shared_ptr<AdSession>& s) {
                sessions.push_back(s);
                if (autoClose && s->IsRewarded()) {
                    // A weak handle: the session keeps its own handlers, so a strong one would be a cycle.
                    std::weak_ptr<AdSession> weak = s;
                    s->OnRewardEarned.Subscribe([weak] {
                        if (auto session = weak.lock()) session->Close();
                    });
                } else if (autoClose) {
                    s->Close();
                }
            }));
        SdkServices::Install(std::move(services));
    }
    CorvidTeam::Sdk::LocalAdNetwork& Network() {
        return dynamic_cast<CorvidTeam::Sdk::LocalAdNetwork&>(*SdkServices::Instance().ads);
    }

    // The game's service start-up, run until the services are on.
    GameService* StartServices() {
        auto* service = Engine::GameObject::Create("GameService")->AddComponent<GameService>();
        EXPECT_TRUE(RunUntil([service] { return service->servicesReady() != VerifyServices::Verifying; }));
        app.RunFrames(2);
        return service;
    }

    // The facade and its controller as the master scene holds them, started like the game entry does.
    void StartAds(TypeAdsMediation kinds = TypeAdsMediation::Inter | TypeAdsMediation::Banner |
                                           TypeAdsMediation::Reward) {
        Engine::BuildScope scope;
        auto* go = Engine::GameObject::Create("Ads");
        ads = go->AddComponent<AdManager>();
        mediation = go->AddComponent<MediationController>();
        mediation->TypeAdsUse = kinds;
        mediation->adsManager = ads;
        ads->Mediation = mediation;
    }
    void InitAds(bool waitForLoads = true) {
        Kestrel::KestrelAdManager::Init();
        if (waitForLoads) app.RunSeconds(1.0);
    }

    // What the message box shows, or nothing while it is closed.
    std::string Dialog() {
        auto* dialog = Kestrel::UI::PopupDialogCanvas::Instantiated()
                           ? Kestrel::UI::PopupDialogCanvas::Instance()
                           : nullptr;
        return dialog && dialog->isShow() && dialog->text ? dialog->text->text() : std::string();
    }

    bool RunUntil(const std::function<bool()>& done) { return SdkTest::RunUntil(app, done); }

    std::vector<nlohmann::json> Records() {
        return CorvidTeam::Sdk::EventFile::ReadAll(dir.path() / CorvidTeam::Sdk::EventFile::FILE_NAME);
    }
    // Names of the analytics events, in order.
    std::vector<std::string> EventNames() {
        std::vector<std::string> out;
        for (const auto& r : Records())
            if (r.value("service", "") == "analytics" && r.value("kind", "") == "event")
                out.push_back(r["name"]);
        return out;
    }
    std::vector<nlohmann::json> Events(const std::string& name) {
        std::vector<nlohmann::json> out;
        for (const auto& r : Records())
            if (r.value("service", "") == "analytics" && r.value("name", "") == name) out.push_back(r);
        return out;
    }
};

}  // namespace ServicesTest
