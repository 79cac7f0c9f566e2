/*
 * Runs a LocalRemoteConfig against a small HTTP server in the same process and checks which values
 * it hands out, where they come from and when they change. The answers arrive on frames, so the
 * fixture's Fetch and Activate make the call and then pump the Application until the callback has
 * filled an optional. A fetched set stays invisible until it is activated. Opening a second config
 * on the same directory stands for a restart, as the store file is what carries over. The server's
 * hit count tells a real request from a cached or refused one.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/WallClock.h"
#include "sdk/remote/LocalRemoteConfig.h"
#include "tests/sdk/SdkTestSupport.h"

using namespace CorvidTeam::Sdk;
using Source = IRemoteConfig::ValueSource;
using Status = IRemoteConfig::LastFetchStatus;

namespace {

// A configuration server on 127.0.0.1 that counts its hits. Hold() keeps every answer back until
// Release() (or the server goes), so a test can act while a request is in flight without
// depending on how fast anything runs.
class ConfigServer {
public:
    // The port is bound before the thread starts, so port_ is already set when Url() is first
    // used. The constructor then waits until the server runs, so a test's first request finds it
    // listening.
    ConfigServer() {
        // The handler runs on the server's threads, which is why the counters are atomic and the
        // body is behind the mutex.
        server_.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the wait, so a test can see that a request has arrived while its
            // answer is still held back; `answered` goes up only after the wait.
            ++hits;
            {
                std::unique_lock lock(mutex_);
                // Waiting gives up the mutex, so Release() and SetBody() can get in. The 30
                // seconds bound the wait if a test ends up never releasing.
                released_.wait_for(lock, std::chrono::seconds(30), [this] { return !holding_; });
                // Read after the wait: a body set while the request was held is the one that gets
                // sent.
                res.set_content(body_, "application/json");
            }
            res.status = status;
            ++answered;
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ConfigServer() {
        // Must come before stop(): a handler still waiting would otherwise keep the listening
        // thread, and so the join, for up to 30 seconds.
        Release();
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }
    int port() const { return port_; }
    void SetBody(std::string body) {
        std::lock_guard lock(mutex_);
        body_ = std::move(body);
    }
    void Hold() {
        std::lock_guard lock(mutex_);
        holding_ = true;
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            holding_ = false;
        }
        // Notified after the lock is dropped, so a woken handler does not run straight into a
        // mutex that is still taken.
        released_.notify_all();
    }

    std::atomic<int> hits{0};
    std::atomic<int> answered{0};
    std::atomic<int> status{200};

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool holding_ = false;
    // Each value exercises a different conversion: a zero, text that is no number, a boolean, a
    // fraction and plain text.
    std::string body_ =
        R"({"config_show_rate_gamee": 0, "min_value_revenue": "abc", "config_check_internet": false,
                          "config_max_day_send_revenue": 2.5, "greeting": "hello"})";
};

class RemoteConfigTest : public ::testing::Test {
protected:
    // Every config opened here shares the fixture's directory, so a later one reads what an
    // earlier one stored.
    std::unique_ptr<LocalRemoteConfig> Open(const std::string& address) {
        SdkSettings::RemoteConfig settings;
        settings.address = address;
        settings.timeoutSeconds = 5;
        return std::make_unique<LocalRemoteConfig>(settings, dir.path());
    }
    // The expiration is the age in seconds up to which a stored answer will do. The default is 3
    // hours; the tests pass 0 to make a request go out although a recent answer is stored.
    IRemoteConfig::FetchResult Fetch(LocalRemoteConfig& config, double expiration = 3 * 3600.0) {
        std::optional<IRemoteConfig::FetchResult> result;
        config.Fetch(expiration, [&](const IRemoteConfig::FetchResult& r) { result = r; });
        EXPECT_TRUE(SdkTest::RunUntil(app, [&] { return result.has_value(); }));
        // Canceled is a status no test expects, so a fetch that was never answered fails the
        // caller's checks instead of reading an empty optional.
        return result.value_or(
            IRemoteConfig::FetchResult{IRemoteConfig::TaskStatus::Canceled, "timed out", false});
    }
    // The result is false when there was nothing new to activate, and also when no answer came
    // before RunUntil gave up.
    bool Activate(LocalRemoteConfig& config) {
        std::optional<bool> activated;
        config.Activate([&](bool a) { activated = a; });
        SdkTest::RunUntil(app, [&] { return activated.has_value(); });
        return activated.value_or(false);
    }

    // The order matters: the clock and network are pinned before the Application is built, and
    // members go in reverse, so the server has joined its thread before the Application and the
    // directory disappear.
    SdkTest::Environment env;
    SdkTest::TempDir dir;
    Engine::Application app;
    ConfigServer server;
};

TEST_F(RemoteConfigTest, FetchedValuesReplaceDefaultsOnceActivated) {
    auto config = Open(server.Url());
    bool defaultsSet = false;
    // The defaults are confirmed by callback on the next frame, not inside the call, hence the
    // check before and after a single RunFrame.
    config->SetDefaults({{"config_show_rate_gamee", "2"}, {"only_default", "d"}},
                        [&] { defaultsSet = true; });
    EXPECT_FALSE(defaultsSet);
    app.RunFrame();
    EXPECT_TRUE(defaultsSet);
    EXPECT_EQ(config->GetValue("config_show_rate_gamee").source, Source::Default);

    const auto result = Fetch(*config);
    EXPECT_EQ(result.status, IRemoteConfig::TaskStatus::Completed);
    EXPECT_FALSE(result.fromCache);
    EXPECT_EQ(config->Info().lastFetchStatus, Status::Success);
    // Stamped when the answer arrived: the clock moves on with every frame the fetch took.
    EXPECT_GE(config->Info().fetchTime, SdkTest::Noon());
    EXPECT_LE(config->Info().fetchTime, Engine::WallClock::UtcNow());
    EXPECT_EQ(config->GetValue("config_show_rate_gamee").text, "2") << "fetched values wait for activation";
    EXPECT_TRUE(Activate(*config));
    EXPECT_FALSE(Activate(*config)) << "nothing new to activate";

    const auto rate = config->GetValue("config_show_rate_gamee");
    EXPECT_EQ(rate.source, Source::Remote);
    // The fetched 0 wins over the default "2": a zero is a value, not an absence.
    EXPECT_EQ(rate.LongValue(), 0);
    EXPECT_EQ(config->GetValue("min_value_revenue").DoubleValue(), std::nullopt);
    EXPECT_EQ(config->GetValue("config_check_internet").BooleanValue(), false);
    // A fraction is not cut down to a whole number: 2.5 has no LongValue, though it reads as a
    // double on the next line.
    EXPECT_EQ(config->GetValue("config_max_day_send_revenue").LongValue(), std::nullopt);
    EXPECT_EQ(config->GetValue("config_max_day_send_revenue").DoubleValue(), 2.5);
    EXPECT_EQ(config->GetValue("greeting").BooleanValue(), std::nullopt);
    // Activation replaces defaults key by key: one the server did not send keeps its default, and
    // a key known to neither side is Static.
    EXPECT_EQ(config->GetValue("only_default").source, Source::Default);
    EXPECT_EQ(config->GetValue("absent").source, Source::Static);
    const auto keys = config->Keys();
    // Five keys from the server plus only_default; config_show_rate_gamee is in both sets and
    // counts once.
    EXPECT_EQ(keys.size(), 6u);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
}

TEST_F(RemoteConfigTest, FailuresAreFailedFetchesAnsweredOnALaterFrame) {
    int closedPort = 0;
    {
        // This server lives only to the end of the block. Its destructor stops listening, which
        // leaves a port number where a connection finds nobody.
        ConfigServer gone;
        closedPort = gone.port();
    }
    struct Case {
        const char* name;
        std::string address;
        std::function<void()> setUp;
    };
    const std::vector<Case> cases = {
        {"server error", server.Url(), [&] { server.status = 500; }},
        {"not JSON", server.Url(), [&] { server.SetBody("<html>"); }},
        {"nothing listening", "http://127.0.0.1:" + std::to_string(closedPort) + "/config", [] {}},
        {"too slow", server.Url(), [&] { server.Hold(); }},
        {"missing file", (dir.path() / "nope.json").string(), [] {}},
        {"other scheme", "ftp://127.0.0.1/config", [] {}},
        {"no address", "", [] {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous case recorded, so each config starts with an empty store.
        std::filesystem::remove(dir.path() / LocalRemoteConfig::FILE_NAME);
        c.setUp();
        SdkSettings::RemoteConfig settings;
        settings.address = c.address;
        // Short, so that the held answer of "too slow" times out quickly, long before the server's
        // own 30 second limit.
        settings.timeoutSeconds = 0.3;
        LocalRemoteConfig config(settings, dir.path());
        std::optional<IRemoteConfig::FetchResult> result;
        config.Fetch(3 * 3600.0, [&](const IRemoteConfig::FetchResult& r) { result = r; });
        // Holds even for cases that need no network, such as a missing file: callers can rely on
        // the callback never running before Fetch returns.
        EXPECT_FALSE(result) << "answered inside Fetch, not on a frame";
        ASSERT_TRUE(SdkTest::RunUntil(app, [&] { return result.has_value(); }));
        EXPECT_EQ(result->status, IRemoteConfig::TaskStatus::Failed);
        EXPECT_FALSE(result->error.empty());
        EXPECT_EQ(config.Info().lastFetchStatus, Status::Failure);
        EXPECT_EQ(config.Info().lastFetchFailureReason, IRemoteConfig::FetchFailureReason::Error);
        EXPECT_EQ(config.GetValue("config_show_rate_gamee").source, Source::Static);
        // Puts the server back for the next case, and lets the handler that "too slow" left
        // waiting finish.
        server.Release();
        server.status = 200;
        server.SetBody("{}");
    }
}

// The frames go on while an answer is outstanding, and the answer comes on one of them.
TEST_F(RemoteConfigTest, FramesRunWhileAFetchIsInFlight) {
    server.Hold();
    auto config = Open(server.Url());
    std::optional<IRemoteConfig::FetchResult> result;
    config->Fetch(0, [&](const IRemoteConfig::FetchResult& r) { result = r; });
    // Once the hit is counted the request is known to be in the handler, where Hold() keeps it, so
    // the ten frames below surely run during the fetch.
    ASSERT_TRUE(SdkTest::RunUntil(app, [&] { return server.hits == 1; }));
    const int64_t frameBefore = Engine::Time::frameCount();
    app.RunFrames(10);
    EXPECT_EQ(Engine::Time::frameCount() - frameBefore, 10);
    EXPECT_FALSE(result);
    server.Release();
    ASSERT_TRUE(SdkTest::RunUntil(app, [&] { return result.has_value(); }));
    EXPECT_EQ(result->status, IRemoteConfig::TaskStatus::Completed);
}

TEST_F(RemoteConfigTest, TooManyFetchesInTheWindowAreThrottled) {
    SdkSettings::RemoteConfig settings;
    settings.address = server.Url();
    settings.throttleMaxFetches = 2;
    settings.throttleWindowSeconds = 3600;
    auto config = std::make_unique<LocalRemoteConfig>(settings, dir.path());
    EXPECT_EQ(Fetch(*config, 0).status, IRemoteConfig::TaskStatus::Completed);
    // The two permitted fetches now stand at 12:00 and 12:10, inside one 3600 second window.
    Engine::WallClock::Set(SdkTest::Noon().AddMinutes(10));
    EXPECT_EQ(Fetch(*config, 0).status, IRemoteConfig::TaskStatus::Completed);
    const auto third = Fetch(*config, 0);
    EXPECT_EQ(third.status, IRemoteConfig::TaskStatus::Failed);
    EXPECT_EQ(third.error, "throttled");
    EXPECT_EQ(config->Info().lastFetchFailureReason, IRemoteConfig::FetchFailureReason::Throttled);
    // Exactly 13:00, one window after the first fetch. It was issued before any frame had moved
    // the clock, so the window counts from the call and not from the answer.
    EXPECT_EQ(config->Info().throttledEndTime, SdkTest::Noon().AddHours(1));
    // The refused fetch never reached the server.
    EXPECT_EQ(server.hits, 2);
    // The throttle holds across a restart and lifts when the window has passed.
    config = std::make_unique<LocalRemoteConfig>(settings, dir.path());
    EXPECT_EQ(Fetch(*config, 0).error, "throttled");
    // At 13:01 the 12:00 fetch has left the window while the 12:10 one is still in it. One of the
    // two places is free, which is enough.
    Engine::WallClock::Set(SdkTest::Noon().AddMinutes(61));
    EXPECT_EQ(Fetch(*config, 0).status, IRemoteConfig::TaskStatus::Completed);
    EXPECT_EQ(server.hits, 3);
}

TEST_F(RemoteConfigTest, CacheExpiryHoldsAcrossRuns) {
    // The ages count from when the answer arrived, which is as many frames after noon as the
    // fetch took, so the later runs set their clocks from it.
    Engine::DateTime fetched;
    {
        // The config is destroyed at the end of the block, so the next run can only know what was
        // written to the store.
        auto config = Open(server.Url());
        Fetch(*config);
        Activate(*config);
        fetched = config->Info().fetchTime;
    }
    EXPECT_EQ(server.hits, 1);
    {
        // Next run, an hour later: the stored values are active at once and no fetch goes out.
        Engine::WallClock::Set(fetched.AddHours(1));
        auto config = Open(server.Url());
        EXPECT_EQ(config->GetValue("config_show_rate_gamee").source, Source::Remote);
        EXPECT_EQ(config->GetValue("config_show_rate_gamee").LongValue(), 0);
        const auto result = Fetch(*config);
        EXPECT_EQ(result.status, IRemoteConfig::TaskStatus::Completed);
        EXPECT_TRUE(result.fromCache);
        // The stored set was activated in the first run, and a cached answer brings nothing newer.
        EXPECT_FALSE(Activate(*config));
        EXPECT_EQ(server.hits, 1);
        // Compared in whole seconds, so the test does not ask for fractions of a second to survive
        // being stored.
        EXPECT_EQ(config->Info().fetchTime.Ticks() / Engine::DateTime::TicksPerSecond,
                  fetched.Ticks() / Engine::DateTime::TicksPerSecond);
    }
    {
        // Past the 3 hours: fetched again, and new values arrive once activated.
        server.SetBody(R"({"config_show_rate_gamee": 5})");
        // One second past the default expiration of 10800 seconds, the near side of the limit
        // being covered by the run above.
        Engine::WallClock::Set(fetched.AddHours(3).AddSeconds(1));
        auto config = Open(server.Url());
        EXPECT_FALSE(Fetch(*config).fromCache);
        EXPECT_EQ(server.hits, 2);
        EXPECT_TRUE(Activate(*config));
        EXPECT_EQ(config->GetValue("config_show_rate_gamee").LongValue(), 5);
        EXPECT_EQ(config->GetValue("greeting").source, Source::Static) << "the new set replaces the old one";
    }
}

TEST_F(RemoteConfigTest, ADamagedStoreCountsAsNoStoredValues) {
    // The stream is a temporary, closed at the end of the statement, so the cut-off JSON is on
    // disk before the config opens it.
    std::ofstream(dir.path() / LocalRemoteConfig::FILE_NAME) << "{\"active\": [1,";
    auto config = Open(server.Url());
    EXPECT_EQ(config->Info().lastFetchStatus, Status::NoFetchYet);
    EXPECT_FALSE(Fetch(*config).fromCache);
    EXPECT_TRUE(Activate(*config));
}

TEST_F(RemoteConfigTest, AnAnswerNestedTooDeeplyIsAFailedFetchNamingItsSource) {
    // 800 KB: writing the value back as text used to overflow the worker thread's stack.
    server.SetBody(R"({"deep": )" + std::string(400000, '[') + std::string(400000, ']') + "}");
    auto config = Open(server.Url());
    // Installed before the fetch, so that the message logged while the answer is handled is
    // captured and can be counted.
    Engine::LogCapture log;
    const auto result = Fetch(*config);
    EXPECT_EQ(result.status, IRemoteConfig::TaskStatus::Failed);
    EXPECT_NE(result.error.find(server.Url()), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("nested deeper than"), std::string::npos) << result.error;
    EXPECT_EQ(log.Count("nested deeper than"), 1) << log.Text();
    // A rejected answer leaves nothing behind to activate.
    EXPECT_FALSE(Activate(*config));
    // The next start reads the recorded failure and goes on.
    auto next = Open(server.Url());
    EXPECT_EQ(next->Info().lastFetchStatus, Status::Failure);
}

TEST_F(RemoteConfigTest, ALocalFileServesAsTheSource) {
    const auto file = dir.path() / "values.json";
    std::ofstream(file) << R"({"config_show_rate_gamee": "7", "flag": true})";
    for (const std::string& address : {file.string(), "file://" + file.string()}) {
        SCOPED_TRACE(address);
        // Without this the second address could be answered from the first one's stored values, as
        // they are far younger than 3 hours, and its own file would go unread.
        std::filesystem::remove(dir.path() / LocalRemoteConfig::FILE_NAME);
        auto config = Open(address);
        EXPECT_EQ(Fetch(*config).status, IRemoteConfig::TaskStatus::Completed);
        Activate(*config);
        // The file holds the text "7", which converts to a number just as a JSON number does.
        EXPECT_EQ(config->GetValue("config_show_rate_gamee").LongValue(), 7);
        EXPECT_EQ(config->GetValue("flag").BooleanValue(), true);
    }
    EXPECT_EQ(server.hits, 0);
}

TEST_F(RemoteConfigTest, DestroyedWhileFetchingDropsTheAnswer) {
    server.Hold();
    // Declared outside the block so that it outlives the config: a callback that came late would
    // still have a valid flag to set.
    bool answered = false;
    {
        auto config = Open(server.Url());
        config->Fetch(0, [&](const IRemoteConfig::FetchResult&) { answered = true; });
        ASSERT_TRUE(SdkTest::RunUntil(app, [&] { return server.hits == 1; }));
    }
    server.Release();
    // Waits until the handler has finished, then a few more frames give a late answer the chance
    // to be delivered.
    ASSERT_TRUE(SdkTest::RunUntil(app, [&] { return server.answered == 1; }));
    app.RunFrames(5);
    EXPECT_FALSE(answered);
}

}  // namespace
