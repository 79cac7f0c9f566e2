#pragma once
// The whole game, headless, with quick service stand-ins and a pinned wall clock, for driving the
// reward and shop screens through their buttons. Set KESTREL_SCREENSHOTS to a folder to have the
// screens written there as PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/WallClock.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/content/DatabaseManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSession.h"
#include "game/flow/LoadingStartManager.h"
#include "game/flow/UIController.h"
#include "game/player/PlayerDataManager.h"
#include "game/services/AdManager.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/KestrelAdManager.h"
#include "game/services/MediationController.h"
#include "game/util/Random.h"
#include "sdk/SdkServices.h"
#include "sdk/ads/HeadlessAdPresenter.h"
#include "tests/sdk/SdkTestSupport.h"

namespace RewardsTest {

using CorvidTeam::Sdk::SdkServices;
using CorvidTeam::Sdk::SdkSettings;
using Engine::DateTime;
using Engine::DateTimeKind;

// Services that answer within a fraction of a second, and rewarded ads that pay after one.
inline SdkSettings QuickSettings() {
    SdkSettings s;
    s.network.reachability = "reachable";
    s.platformServices.latencySeconds = 0.0;
    s.adNetwork.initLatencySeconds = 0.1;
    s.adNetwork.rewardedCountdownSeconds = 1.0;
    for (auto* unit : {&s.adNetwork.interstitial, &s.adNetwork.rewarded, &s.adNetwork.banner})
        unit->loadLatencySeconds = 0.1;
    s.appOpen.initLatencySeconds = 0.1;
    for (auto& unit : s.appOpen.units) unit.loadLatencySeconds = 0.2;
    s.appOpen.closeAfterSeconds = 0.5;
    return s;
}

class RewardsScenario : public ::testing::Test {
protected:
    SdkTest::TempDir serviceDir;
    std::shared_ptr<Engine::MemoryKeyValueStore> store = std::make_shared<Engine::MemoryKeyValueStore>();
    std::unique_ptr<Kestrel::Scenes::GameSession> session;
    std::shared_ptr<CorvidTeam::Sdk::HeadlessAdPresenter> presenter;

    void SetUp() override {
        Engine::WallClock::SetLocalOffsetMinutes(0);
        Engine::WallClock::Set(DateTime(2026, 12, 23, 9, 0, 0, DateTimeKind::Utc));
        AppOpenAdManager::ResetInstance();
        Kestrel::Random::Seed(11);
    }
    void TearDown() override {
        session.reset();
        AppOpenAdManager::ResetInstance();
        Engine::WallClock::Reset();
        Engine::WallClock::SetLocalOffsetMinutes(std::nullopt);
    }

    // Starts the game and runs it until the lobby is up and the shop is filled; with `untilLobby`
    // false, only until the cold start's app-open advertisement is up (the loading screen waits
    // behind it while it stays).
    void Start(const SdkSettings& settings = QuickSettings(), bool untilLobby = true) {
        Kestrel::Scenes::SessionOptions options;
        options.assetsDir = KESTREL_SOURCE_DIR "/assets";
        options.store = store;
        options.offscreenRenderer = ShotsDir() != nullptr;
        session = std::make_unique<Kestrel::Scenes::GameSession>(options);
        auto services = SdkServices::CreateLocal(settings, serviceDir.path());
        presenter = std::make_shared<CorvidTeam::Sdk::HeadlessAdPresenter>(
            CorvidTeam::Sdk::HeadlessAdPresenter::Options{settings.appOpen.closeAfterSeconds, true, false});
        services->SetAdPresenter(presenter);
        SdkServices::Install(std::move(services));
        session->Start();
        auto* loading = session->app().FindObjectOfType<Kestrel::LoadingStartManager>(true);
        if (!untilLobby) {
            ASSERT_TRUE(session->RunUntil([] { return AppOpenAdManager::Instance()->isShowingAd(); }, 30));
            EnsureAds();
            return;
        }
        ASSERT_TRUE(session->RunUntil(
            [&] {
                return loading && !loading->LoadingScreenShown() && Kestrel::Zik::GameManager::Instance() &&
                       Hub() && Hub()->uiShop;
            },
            30));
        session->RunFrames(3);
        EnsureAds();
    }

    // The ad facade, as the master scene holds it, when the scene has none of its own yet.
    void EnsureAds() {
        using CorvidTeam::Sdk::Services::Ads::AdManager;
        if (!AdManager::Instance()) {
            Engine::BuildScope scope;
            auto* go = Engine::GameObject::Create("Ads");
            auto* ads = go->AddComponent<AdManager>();
            auto* mediation = go->AddComponent<MediationController>();
            mediation->TypeAdsUse = TypeAdsMediation::Inter | TypeAdsMediation::Reward;
            mediation->adsManager = ads;
            ads->Mediation = mediation;
        }
        Kestrel::KestrelAdManager::Init();
        session->RunSeconds(0.5);
    }

    Kestrel::UI::UIController* Hub() const {
        return Kestrel::Zik::GameManager::Instance() ? Kestrel::Zik::GameManager::Instance()->uiController
                                                     : nullptr;
    }
    Kestrel::Zik::PlayerDataManager& Player() const { return *Kestrel::Zik::PlayerDataManager::Instance(); }
    int Gold() const { return Player().GetGold(); }

    bool Shown(const std::string& path) const { return session->Find(path) != nullptr; }
    void Click(const std::string& path) {
        ASSERT_TRUE(session->Click(path)) << path;
        session->RunFrames(2);
    }
    // Moves the wall clock; the game sees the new time from the next frame on.
    void SetUtc(DateTime utc) {
        Engine::WallClock::Set(utc);
        session->RunFrames(2);
    }
    void Wait(double seconds) { SetUtc(Engine::WallClock::UtcNow().AddSeconds(seconds)); }
    // Runs until a rewarded advertisement has paid (and closed).
    bool UntilGold(int gold, double seconds = 20) {
        return session->RunUntil([&] { return Gold() == gold; }, seconds);
    }

    static const char* ShotsDir() { return std::getenv("KESTREL_SCREENSHOTS"); }
    void Shot(const std::string& name) {
        const char* dir = ShotsDir();
        if (!dir) return;
        EXPECT_TRUE(session->Screenshot(std::string(dir) + "/" + name + ".png"));
    }
};

}  // namespace RewardsTest
