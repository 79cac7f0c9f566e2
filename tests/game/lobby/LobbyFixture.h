#pragma once
// The whole game, headless, from a fresh install (or a seeded store) up to the lobby: the real
// scenes, an in-memory store, our service stand-ins writing analytics beside a scratch save.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Template.h"
#include "engine/platform/WallClock.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/content/DatabaseManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSession.h"
#include "game/flow/UIController.h"
#include "game/lobby/UICategory.h"
#include "game/lobby/UILobby.h"
#include "game/lobby/UISetting.h"
#include "game/lobby/UISongItem.h"
#include "game/lobby/UISongsManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/services/AdManager.h"
#include "game/services/GameService.h"
#include "game/services/KestrelAdManager.h"
#include "game/services/MediationController.h"
#include "game/services/ServiceObjects.h"
#include "sdk/analytics/EventFile.h"
#include "tests/sdk/SdkTestSupport.h"

namespace Kestrel::Testing {

class LobbyFixture : public ::testing::Test {
protected:
    SdkTest::TempDir dir;
    std::shared_ptr<Engine::MemoryKeyValueStore> store = std::make_shared<Engine::MemoryKeyValueStore>();
    std::unique_ptr<Scenes::GameSession> session;
    std::filesystem::path keysFile;  // the lane keys file the game reads and the Keys screen writes

    void SetUp() override {
        Engine::WallClock::Set(Engine::DateTime(2026, 12, 23, 9, 0, 0, Engine::DateTimeKind::Utc));
        Engine::WallClock::SetLocalOffsetMinutes(0);
    }
    void TearDown() override {
        session.reset();
        Engine::WallClock::Reset();
        Engine::WallClock::SetLocalOffsetMinutes(std::nullopt);
    }

    // Starts the game and runs until the player meets the lobby (loading screen gone, tabs made).
    void StartGame(bool developmentControls = false, bool screenshots = false) {
        Scenes::SessionOptions o;
        o.assetsDir = KESTREL_SOURCE_DIR "/assets";
        o.store = store;
        o.dataDir = dir.path();
        o.developmentControls = developmentControls;
        o.offscreenRenderer = screenshots;
        o.keysFile = keysFile;
        session = std::make_unique<Scenes::GameSession>(o);
        session->Start();
        ASSERT_TRUE(session->RunUntil(
            [this] {
                return Zik::GameManager::Instance() && hub() && hub()->uiSongManger &&
                       !hub()->uiSongManger->Tabs().empty() &&
                       session->Find("LoadingStartManager/LoadingScreen") == nullptr;
            },
            30));
        EnsureAds();
    }

    // The ad facade and the service start-up as the master scene holds them, when the game entry
    // does not make them yet; a facade made by the game itself is kept.
    void EnsureAds() {
        if (!CorvidTeam::Sdk::Services::Ads::AdManager::Instance()) {
            Engine::BuildScope scope;
            ServiceObjects::Build();
        }
        // The services' dependency check runs on a thread of its own, which a loaded machine may
        // not run within any count of simulated seconds: frames go on until it reports, with a
        // real-time limit that only guards against a hang.
        const auto ready = [] { return GameService::Live() && GameService::Live()->ServicesInitialized; };
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!ready() && std::chrono::steady_clock::now() < giveUp) {
            session->RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(ready()) << "the services never reported their dependencies ready";
        if (!adsStarted()) KestrelAdManager::Init();
        session->RunSeconds(1.0);  // the units load
    }
    static bool adsStarted() {
        auto* ads = CorvidTeam::Sdk::Services::Ads::AdManager::Instance();
        return ads && ads->Mediation && ads->Mediation->IsLoadInterstitial();
    }

    UI::UIController* hub() const {
        return Zik::GameManager::Instance() ? Zik::GameManager::Instance()->uiController : nullptr;
    }
    UI::Lobby::UISongsManager& browser() const { return *hub()->uiSongManger; }
    UI::UILobby& lobby() const { return *hub()->uiLobby; }
    Zik::PlayerDataManager& player() const { return *Zik::PlayerDataManager::Instance(); }
    UI::Lobby::UISongItem* row(const std::string& song) const { return browser().FindRow(song); }

    static bool Shown(Engine::GameObject* go) { return go && go->activeInHierarchy(); }
    template <typename T>
    static bool Shown(T* component) {
        return component && component->gameObject()->activeInHierarchy();
    }

    // Taps a row's button as a player does.
    bool ClickRow(const std::string& song, const std::string& button) {
        return session->Click("Lobby/SongsManager/SongView/Content/" + song + "/" + button);
    }
    bool ClickTab(const std::string& category) {
        return session->Click("Lobby/SongsManager/Tabs/Content/" + category);
    }

    // Names of the analytics events so far, in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& r :
             CorvidTeam::Sdk::EventFile::ReadAll(dir.path() / CorvidTeam::Sdk::EventFile::FILE_NAME))
            if (r.value("service", "") == "analytics" && r.value("kind", "") == "event")
                out.push_back(r["name"]);
        return out;
    }
    int CountEvent(const std::string& name) const {
        const auto names = Events();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    // The best score that reaches `rate` of the song's maximum on `diff`.
    int ScoreAt(const std::string& song, Database::Difficult diff, float rate) const {
        const int max = Zik::DatabaseManager::Instance()->GetMaxScoreSong(song, diff);
        return static_cast<int>(std::ceil(rate * static_cast<float>(max)));
    }
};

}  // namespace Kestrel::Testing
