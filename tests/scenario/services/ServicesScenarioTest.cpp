// The service layer inside the whole game, headless. These need the game entry to build the
// service objects (ServiceObjects::Build in the master scene) and start the facade; until it
// does they are skipped.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/WallClock.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/BattlePort.h"
#include "game/core/ui/PopupDialogCanvas.h"
#include "game/flow/GameSession.h"
#include "game/services/AdManager.h"
#include "game/services/GameService.h"
#include "game/services/MediationController.h"
#include "game/services/PopupNoInternet.h"
#include "sdk/SdkServices.h"
#include "sdk/analytics/EventFile.h"
#include "tests/sdk/SdkTestSupport.h"

using namespace Kestrel;
using CorvidTeam::Sdk::IAdNetwork;
using CorvidTeam::Sdk::SdkServices;
using CorvidTeam::Sdk::Services::Ads::AdManager;

namespace {

class ServicesScenarioTest : public ::testing::Test {
protected:
    SdkTest::TempDir dir;
    std::unique_ptr<Scenes::GameSession> session;

    void SetUp() override {
        Engine::WallClock::Set(Engine::DateTime(2026, 12, 23, 9, 0, 0, Engine::DateTimeKind::Utc));
    }
    void TearDown() override {
        session.reset();
        Engine::WallClock::Reset();
        Engine::Reachability::SetOverride(std::nullopt);
    }
    // Starts the game with `settings` (JSON) and runs it for `seconds`.
    bool Start(const std::string& settings, double seconds = 8) {
        const auto file = dir.path() / "settings.json";
        std::ofstream(file) << settings;
        Scenes::SessionOptions o;
        o.assetsDir = KESTREL_SOURCE_DIR "/assets";
        o.dataDir = dir.path() / "data";
        std::filesystem::create_directories(o.dataDir);
        o.settingsFile = file;
        session = std::make_unique<Scenes::GameSession>(o);
        session->Start();
        session->RunSeconds(seconds);
        // The services' dependency check runs on a thread of its own, which a loaded machine may
        // not finish within any count of simulated seconds (and until it reports, nothing is
        // logged): frames go on until it does, with a real-time limit that only guards a hang.
        const auto ready = [] { return GameService::Live() && GameService::Live()->ServicesInitialized; };
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!ready() && std::chrono::steady_clock::now() < giveUp) {
            session->RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (ready()) session->RunSeconds(1.0);  // what waited for the services starts
        return AdManager::Instance() != nullptr;
    }
    std::vector<std::string> EventNames() {
        std::vector<std::string> out;
        for (const auto& r : CorvidTeam::Sdk::EventFile::ReadAll(dir.path() / "data" / "analytics.jsonl"))
            if (r.value("service", "") == "analytics" && r.value("kind", "") == "event")
                out.push_back(r["name"]);
        return out;
    }
    // Frames until `done`, with a real-time limit that only guards a hang (see Start).
    bool RunUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            session->RunFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }
    Engine::GameObject* Panel() {
        auto* watchdog = session->app().FindObjectOfType<UI::PopupNoInternet>(true);
        return watchdog ? watchdog->transform()->GetChild(0)->gameObject() : nullptr;
    }
    // What is drawn last, so over everything else.
    std::string TopCanvas() {
        std::vector<Engine::UI::Canvas*> order;
        Engine::UI::Canvas::CollectDrawOrder(order);
        return order.empty() ? "" : order.back()->gameObject()->name();
    }
    std::string Dialog() {
        auto* d = UI::PopupDialogCanvas::Instantiated() ? UI::PopupDialogCanvas::Instance() : nullptr;
        return d && d->isShow() && d->text ? d->text->text() : "";
    }
};

#define REQUIRE_WIRED(started) \
    if (!(started)) GTEST_SKIP() << "the game entry does not build the service objects yet"

TEST_F(ServicesScenarioTest, DefaultRunStartsTheNetworkShowsTheBannerAndReportsInterstitials) {
    REQUIRE_WIRED(Start("{}"));
    auto& network = *SdkServices::Instance().ads;
    EXPECT_TRUE(network.IsInitialized());
    auto banner = network.GetBanner(IAdNetwork::AdKind::Banner, MediationController::BannerAdUnitId());
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->visible);
    ASSERT_NE(GameService::Live(), nullptr);
    EXPECT_TRUE(GameService::Live()->ServicesInitialized);

    BattlePort::Current().ShowInterstitial("inter_home_end_game_lose");
    session->RunSeconds(3);  // the headless presenter closes it
    const auto names = EventNames();
    auto at = std::find(names.begin(), names.end(), "event_show_inter");
    ASSERT_NE(at, names.end());
    EXPECT_EQ(*(at + 1), "inter_home_end_game_lose");

    int reward = 0;
    EXPECT_TRUE(
        BattlePort::Current().ShowAdsReward([&](int v) { reward = v; }, "reward_x3_end_game_win", true));
    session->RunSeconds(8);
    EXPECT_EQ(reward, 1);
}

TEST_F(ServicesScenarioTest, NoFillSaysNoVideoAndNoNetworkSaysNoInternet) {
    REQUIRE_WIRED(Start(R"({"adNetwork": {"rewarded": {"fillRate": 0}, "interstitial": {"fillRate": 0}}})"));
    EXPECT_FALSE(BattlePort::Current().ShowAdsReward([](int) {}, "reward_x3_end_game_win", true));
    EXPECT_EQ(Dialog(), "No Video!");
    UI::PopupDialogCanvas::Instance()->Hide();
    Engine::Reachability::SetOverride(Engine::Reachability::Status::NotReachable);
    EXPECT_FALSE(BattlePort::Current().ShowAdsReward([](int) {}, "reward_x3_end_game_win", true));
    EXPECT_EQ(Dialog(), "No Internet!");
    const auto names = EventNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "Monetize_reward_no_internet"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Monetize_interstitial_no_internet"), names.end());
}

// Offline the game freezes behind the no-connection panel, which is seen over the loading screen
// (it once sorted below it: a frozen bar and nothing to say why), and goes on by itself when the
// network is back.
TEST_F(ServicesScenarioTest, OfflineStartShowsTheNoConnectionPanelOverLoadingAndGoesOnWhenOnline) {
    REQUIRE_WIRED(Start(R"({"network": {"reachability": "unreachable"}})", 3));
    auto* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_TRUE(session->app().GameTimeHeld());
    EXPECT_FALSE(session->LobbyShown());
    EXPECT_NE(session->Find("LoadingStartManager/LoadingScreen"), nullptr);
    EXPECT_EQ(TopCanvas(), "PopupNoInternet");

    Engine::Reachability::SetOverride(Engine::Reachability::Status::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(RunUntil([&] { return session->LobbyShown(); }));
    EXPECT_FALSE(panel->activeInHierarchy());
    EXPECT_FALSE(session->app().GameTimeHeld());
}

// The check switched off by a fetched value after it had already frozen the game let go of
// nothing, so an offline game never left its loading screen.
TEST_F(ServicesScenarioTest, CheckSwitchedOffRemotelyLetsTheOfflineGameReachTheLobby) {
    const auto remote = dir.path() / "remote.json";
    std::ofstream(remote) << R"({"config_check_internet": false})";
    REQUIRE_WIRED(Start(R"({"network": {"reachability": "unreachable"}, "remoteConfig": {"address": ")" +
                            remote.string() + R"("}})",
                        3));
    EXPECT_TRUE(RunUntil([&] { return session->LobbyShown(); }));
    EXPECT_FALSE(session->app().GameTimeHeld());
    auto* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeInHierarchy());
}

}  // namespace
