/*
 * Drives the remote configuration and the game's service start-up against an HTTP server on the
 * loopback address, then reads the results through CorvidRemoteConfig, the log and the analytics
 * records. A test fills in settings first, because Install builds the services from them, and then
 * StartServices runs frames until the dependency check has ended. Fetches finish later than that,
 * so the tests wait for a log line before they read values. CorvidRemoteConfig keeps static state,
 * which has to be reset wherever a test imitates a new process.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "engine/platform/WallClock.h"
#include "game/services/Analytics.h"
#include "game/services/CorvidRemoteConfig.h"
#include "sdk/analytics/LocalAnalyticsService.h"
#include "sdk/remote/LocalRemoteConfig.h"
#include "tests/game/services/ServicesFixture.h"

using namespace ServicesTest;

namespace {

// A configuration server on 127.0.0.1 that counts its requests.
class ConfigServer {
public:
    // The port is bound before the thread starts, so Address() is valid as soon as the constructor
    // returns. Waiting for is_running() also keeps a quick destructor from calling stop() before
    // the listener is up. body_ is not changed after this point, so the handler reads it without a
    // lock.
    explicit ConfigServer(std::string body) : body_(std::move(body)) {
        server_.Get("/config.json", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.set_content(body_, "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // stop() makes listen_after_bind() return, which lets join() finish. Without the join,
    // destroying a running std::thread would terminate the process.
    ~ConfigServer() {
        server_.stop();
        thread_.join();
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config.json"; }
    // Atomic because the handler counts on the server's thread while the test reads on its own.
    std::atomic<int> requests{0};

private:
    std::string body_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

class RemoteConfigTest : public ServicesFixture {
protected:
    // One run of the game's service start-up, ending once the fetched values are active.
    void Run(const std::string& address) {
        // Must come before Install(), which creates the services from settings.
        settings.remoteConfig.address = address;
        Install();
        StartServices();
        // Waits for either outcome, so a failed fetch ends the run as well. A timeout here returns
        // from Run only, and the calling test goes on to its own checks.
        ASSERT_TRUE(RunUntil(
            [&] { return log.Contains("Remote data loaded and ready") || log.Contains("Fetch failed"); }));
    }
    // The game closes and starts again: new objects, new services, same data directory.
    void Restart() {
        // The service object goes first, while the services it was started with are still
        // installed. The fixture keeps the store and the directory, so whatever was cached
        // survives. The log must be cleared too, or the next Run would find the old "loaded and
        // ready" line and stop waiting at once.
        if (auto* service = GameService::Live()) Engine::Object::DestroyImmediate(service->gameObject());
        SdkServices::Uninstall();
        CorvidRemoteConfig::Reset();
        log.Clear();
    }
    // Counts for the services installed now, so the number starts again after Restart, unlike
    // server.requests, which runs through the whole test. The reference cast throws std::bad_cast
    // if another implementation is installed.
    int RemoteFetches() {
        return dynamic_cast<CorvidTeam::Sdk::LocalRemoteConfig&>(*SdkServices::Instance().remoteConfig)
            .NetworkFetches();
    }
};

TEST_F(RemoteConfigTest, FetchedValuesChangeWhatTheGameReadsAndHoldAcrossARestart) {
    ConfigServer server(
        R"({"config_show_rate_gamee": 0, "min_value_revenue": "0.5", "config_check_internet": false})");
    Run(server.Address());
    EXPECT_TRUE(log.Contains("Fetching data..."));
    EXPECT_TRUE(log.Contains("Fetch completed successfully!"));
    EXPECT_TRUE(GameService::Live()->IsLoadRemoteConfigSucces);
    // The defaults passed here differ from the served values, so a reader that fell back would be
    // noticed. The 0.5 is served as a JSON string and still reads as a number.
    EXPECT_EQ(CorvidRemoteConfig::GetIntConfig("config_show_rate_gamee", 2), 0);
    EXPECT_FLOAT_EQ(CorvidRemoteConfig::GetFloatConfig("min_value_revenue", 1), 0.5f);
    EXPECT_FALSE(CorvidRemoteConfig::GetBoolConfig("config_check_internet", true));
    EXPECT_EQ(CorvidRemoteConfig::GetIntConfig("config_max_day_send_revenue", 1), 1);  // not served: default
    EXPECT_EQ(server.requests, 1);

    // Two hours later the game starts again: the cached values are used, nothing is fetched.
    Restart();
    // Set before Run, since the choice between cache and network is made during start-up.
    Engine::WallClock::Set(SdkTest::Noon().AddHours(2));
    Run(server.Address());
    EXPECT_EQ(server.requests, 1);
    EXPECT_EQ(RemoteFetches(), 0);
    EXPECT_EQ(CorvidRemoteConfig::GetIntConfig("config_show_rate_gamee", 2), 0);

    // After three hours it is fetched again.
    Restart();
    // The age counts from the first fetch at noon. The run at 14:00 used the cache and did not
    // renew it: measured from there only 1.5 hours would have passed, and the server would still
    // be at one request.
    Engine::WallClock::Set(SdkTest::Noon().AddHours(3.5));
    Run(server.Address());
    EXPECT_EQ(server.requests, 2);
}

TEST_F(RemoteConfigTest, ReadersAnswerTheirDefaultsForWhatTheyCannotUse) {
    // Each value tests one conversion: a word where a float is wanted, a fraction where an integer
    // is wanted, a word that is no boolean, and a number with spaces around it.
    ConfigServer server(R"({"config_show_rate_gamee": 5, "min_value_revenue": "lots",
                            "config_max_day_send_revenue": 2.5, "config_check_internet": "maybe",
                            "name": "Kestrel", "spaced": " 7 "})");
    settings.remoteConfig.address = server.Address();
    Install();
    // Before the service has accepted the defaults every read is its default.
    CorvidRemoteConfig::RemoteConfigServiceInit();
    EXPECT_EQ(CorvidRemoteConfig::GetIntConfig("config_show_rate_gamee", 2), 2);
    // Drops the state left by the early init, so that StartServices goes through a complete start
    // of its own.
    CorvidRemoteConfig::Reset();
    StartServices();
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Remote data loaded and ready"); }));
    EXPECT_EQ(CorvidRemoteConfig::GetIntConfig("config_show_rate_gamee", 2), 5);
    EXPECT_FLOAT_EQ(CorvidRemoteConfig::GetFloatConfig("min_value_revenue", 1), 1.0f);
    // 2.5 is not cut down to 2; a value that is not a whole number gives the default, 1.
    EXPECT_EQ(CorvidRemoteConfig::GetIntConfig("config_max_day_send_revenue", 1), 1);
    EXPECT_TRUE(CorvidRemoteConfig::GetBoolConfig("config_check_internet", true));
    EXPECT_EQ(CorvidRemoteConfig::GetStringConfig("name", ""), "Kestrel");
    EXPECT_EQ(CorvidRemoteConfig::GetIntConfig("spaced", 0), 7);
    EXPECT_EQ(CorvidRemoteConfig::GetStringConfig("absent", "d"), "d");
}

TEST_F(RemoteConfigTest, AnUnreachableServerIsAFailedFetchAndDefaultsStay) {
    settings.remoteConfig.address = "http://127.0.0.1:1/config.json";
    settings.remoteConfig.timeoutSeconds = 2;
    Install();
    StartServices();
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Fetch encountered an error."); }));
    EXPECT_TRUE(log.Contains("Fetch failed for unknown reason"));
    // The flag is set after a failed fetch too, so it tells that loading has ended and not that
    // values arrived.
    EXPECT_TRUE(GameService::Live()->IsLoadRemoteConfigSucces);
    EXPECT_EQ(CorvidRemoteConfig::GetIntConfig("config_show_rate_gamee", 2), 2);
}

TEST_F(RemoteConfigTest, ThrottledFetchesSayUntilWhen) {
    ConfigServer server("{}");
    settings.remoteConfig.address = server.Address();
    // One fetch uses up the allowance, and the configured error makes that fetch fail without
    // reaching the server. The second call therefore meets the throttle, which ends one hour after
    // the pinned noon.
    settings.remoteConfig.throttleMaxFetches = 1;
    settings.remoteConfig.fetchError = "server down";
    Install();
    StartServices();
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Fetch failed for unknown reason"); }));
    CorvidRemoteConfig::FetchData();
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Fetch throttled until 4/10/2024 1:00:00 PM"); }));
    EXPECT_EQ(server.requests, 0);
}

TEST_F(RemoteConfigTest, LocalConfigComesFromTheCachedKey) {
    // The cached text has to be in the store before RemoteConfigServiceInit, which loads it. All
    // its values are strings, and the Local readers convert them on reading: "1" serves as an
    // integer and as true, while "x" is no integer and gives the default 9.
    store->SetString(CorvidRemoteConfig::CONFIG_CACHED, R"({"a":"1","b":"2.5","c":"x"})");
    Install();
    CorvidRemoteConfig::RemoteConfigServiceInit();
    EXPECT_EQ(CorvidRemoteConfig::LocalIntConfig("a", 0), 1);
    EXPECT_FLOAT_EQ(CorvidRemoteConfig::LocalFloatConfig("b", 0), 2.5f);
    EXPECT_EQ(CorvidRemoteConfig::LocalIntConfig("c", 9), 9);
    EXPECT_TRUE(CorvidRemoteConfig::LocalBoolConfig("a", false));
    EXPECT_FALSE(CorvidRemoteConfig::LocalBoolConfig("b", false));
    EXPECT_EQ(CorvidRemoteConfig::LocalStringConfig("c", ""), "x");
    // A damaged cache is logged and leaves the dictionary as it was.
    CorvidRemoteConfig::Reset();
    // Reset has emptied the dictionary, so reading "none" shows both that the earlier "x" is gone
    // and that the broken text added nothing.
    store->SetString(CorvidRemoteConfig::CONFIG_CACHED, "{broken");
    CorvidRemoteConfig::RemoteConfigServiceInit();
    EXPECT_EQ(CorvidRemoteConfig::LocalStringConfig("c", "none"), "none");
}

class GameServiceTest : public ServicesFixture {};

TEST_F(GameServiceTest, StartsTheServicesAndSetsTheUserProperties) {
    Engine::WallClock::Set(Engine::DateTime(2024, 2, 1, 9, 0, 0, Engine::DateTimeKind::Utc));
    Install();
    GameService* service = StartServices();
    EXPECT_EQ(service->servicesReady(), VerifyServices::Done);
    EXPECT_TRUE(service->ServicesInitialized);
    auto* analytics =
        dynamic_cast<CorvidTeam::Sdk::LocalAnalyticsService*>(SdkServices::Instance().analytics.get());
    ASSERT_NE(analytics, nullptr);
    // The day of the year: 31 days of January plus 1 gives 32 for February 1.
    EXPECT_EQ(analytics->UserProperties().at("last_login"), "32");
    EXPECT_EQ(analytics->UserProperties().at("app_version"), "20001");
    EXPECT_EQ(analytics->UserProperties().at("current_level"), "");
    EXPECT_DOUBLE_EQ(analytics->sessionTimeoutSeconds(), 1800.0);
    EXPECT_FALSE(AnalyticsRevenueAds::AttributionID.empty());
    // The attribution id is there once StartServices returns, but the instance id may take more
    // frames.
    ASSERT_TRUE(RunUntil([] { return !AnalyticsRevenueAds::AnalyticsInstanceID.empty(); }));
    // 2024 is a leap year, so its last day is 366 rather than 365.
    EXPECT_EQ(GameService::DayOfYear(Engine::DateTime(2024, 12, 31)), 366);
}

TEST_F(GameServiceTest, AFailedDependencyCheckLeavesEverythingOff) {
    settings.platformServices.status = "UNAVAILABLE_MISSING";
    settings.remoteConfig.address = "http://127.0.0.1:1/never";
    Install();
    GameService* service = StartServices();
    EXPECT_EQ(service->servicesReady(), VerifyServices::Error);
    EXPECT_TRUE(log.Contains("services Ready  Error"));
    Analytics::LogEventByName("anything");
    Analytics::SetUserProperty("k", "v");
    // Gives late work two seconds to show up; without it an empty file would prove little.
    app.RunSeconds(2);
    EXPECT_TRUE(Records().empty());
    EXPECT_TRUE(CorvidRemoteConfig::GetBoolConfig("config_check_internet", true));
    EXPECT_FALSE(service->ServicesInitialized);
}

// Here the check itself does not start, while above it ran and reported a bad status. Both must
// leave Verifying, or StartServices would wait until its limit, and only the log text tells them
// apart.
TEST_F(GameServiceTest, ACheckThatCannotStartIsAnError) {
    settings.platformServices.startError = "no platform core";
    Install();
    GameService* service = StartServices();
    EXPECT_EQ(service->servicesReady(), VerifyServices::Error);
    EXPECT_TRUE(log.Contains("services Ready Error: no platform core"));
    EXPECT_FALSE(service->ServicesInitialized);
}

}  // namespace
