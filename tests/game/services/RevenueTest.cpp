/*
 * Drives ad revenue reporting and the named analytics events through the local services, then
 * checks what reached the event file, the key-value store or a loopback HTTP server. An impression
 * sent through SendEvent is written as its own event and also added to a stored total per ad
 * format. That total goes out as a threshold event once it is large enough or the stored report
 * time is due. While reports are held, impressions wait in memory and touch neither the file nor
 * the store. The attribution ids and the hold are static state, so they outlive a single call.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <mutex>
#include <thread>

#include "bench/AllocationCounter.h"
#include "engine/platform/WallClock.h"
#include "engine/storage/DateText.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsRevenueAds.h"
#include "tests/game/services/ServicesFixture.h"

using namespace ServicesTest;
using Engine::DateTime;
using Engine::DateTimeKind;

namespace {

// The braces fill the struct by position, so this depends on the field order of ImpressionData.
// The format text here is separate from the AdFormat passed to SendEvent: the text lands in the
// event, while the enum picks the stored total.
ImpressionData Impression(double revenue, const std::string& format = "banner") {
    return {"US", "Kestrel House Ads", "3c4d5e6f7a8b9c0d", "inter_out_shop", revenue, format};
}

class RevenueTest : public ServicesFixture {
protected:
    // The base set-up has to come first: it installs the store and fills in the short latencies
    // that Install then builds the services from.
    void SetUp() override {
        ServicesFixture::SetUp();
        Install();
    }
    double Value(const nlohmann::json& event) { return event["params"]["value"].get<double>(); }
    // Parameter names of the first event called `name`, in the order they were written.
    std::vector<std::string> ParameterOrder(const std::string& name) {
        // Reads the raw file instead of using Events, because plain nlohmann::json sorts object
        // keys and would lose the written order.
        std::ifstream file(dir.path() / CorvidTeam::Sdk::EventFile::FILE_NAME);
        for (std::string line; std::getline(file, line);) {
            // With exceptions turned off, a line that does not parse comes back as a discarded
            // value and is skipped.
            auto record = nlohmann::ordered_json::parse(line, nullptr, false);
            if (record.is_discarded() || record.value("name", "") != name) continue;
            std::vector<std::string> names;
            for (auto it = record["params"].begin(); it != record["params"].end(); ++it)
                names.push_back(it.key());
            return names;
        }
        return {};
    }
};

TEST_F(RevenueTest, ImpressionsAccumulateUntilTheMinimumThenReportTheSum) {
    AnalyticsRevenueAds::SendEvent(Impression(0.4), AdFormat::banner);
    ASSERT_EQ(Events("ad_impression_corvid").size(), 1u);
    EXPECT_DOUBLE_EQ(Value(Events("ad_impression_corvid")[0]), 0.4);
    EXPECT_TRUE(Events("ad_impression_threshold").empty());
    EXPECT_FLOAT_EQ(store->GetFloat("revenueAdbanner"), 0.4f);
    // A first impression below the minimum leaves the report time unset, and an empty time is not
    // due, so a new player's small total is not sent early.
    EXPECT_FALSE(store->HasKey("time_login_check_revbanner"));

    // The total goes 0.4, 0.8, 1.2, and only the third step reports.
    AnalyticsRevenueAds::SendEvent(Impression(0.4), AdFormat::banner);
    AnalyticsRevenueAds::SendEvent(Impression(0.4), AdFormat::banner);
    const auto threshold = Events("ad_impression_threshold");
    ASSERT_EQ(threshold.size(), 1u);
    // The running total is stored as a float, so the sum is compared loosely, unlike the exact
    // double of a single impression.
    EXPECT_NEAR(Value(threshold[0]), 1.2, 1e-6);
    EXPECT_EQ(ParameterOrder("ad_impression_threshold"),
              (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "currency", "value",
                                        "placement", "country_code", "ad_format"}));
    // The default of -1 tells a total reset to zero from a key that is missing.
    EXPECT_EQ(store->GetFloat("revenueAdbanner", -1), 0.0f);
    EXPECT_EQ(store->GetString("time_login_check_revbanner"),
              Engine::DateText::Write(Engine::WallClock::LocalNow()));
    EXPECT_EQ(Events("ad_impression_corvid").size(), 3u);
}

TEST_F(RevenueTest, ImpressionsPaidDuringABattleAreReportedInOrderWhenItEnds) {
    AnalyticsRevenueAds::HoldReports(true);
    AnalyticsRevenueAds::SendEvent(Impression(0.4), AdFormat::banner);
    AnalyticsRevenueAds::SendEvent(Impression(0.7, "video_reward"), AdFormat::video_rewarded);
    EXPECT_EQ(AnalyticsRevenueAds::HeldReports(), 2);
    EXPECT_TRUE(Events("ad_impression_corvid").empty());
    EXPECT_FALSE(store->HasKey("revenueAdbanner"));

    // Releasing the hold reports at once, within the call; no frame has to run before the events
    // are read.
    AnalyticsRevenueAds::HoldReports(false);
    EXPECT_EQ(AnalyticsRevenueAds::HeldReports(), 0);
    const auto events = Events("ad_impression_corvid");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_DOUBLE_EQ(Value(events[0]), 0.4);
    EXPECT_DOUBLE_EQ(Value(events[1]), 0.7);
    EXPECT_FLOAT_EQ(store->GetFloat("revenueAdbanner"), 0.4f);
    // The key ends in the enum's name, video_rewarded, not in the impression's own text,
    // video_reward.
    EXPECT_FLOAT_EQ(store->GetFloat("revenueAdvideo_rewarded"), 0.7f);
}

// A long own song: after 32 held impressions (about 1,000 s of banner refreshes) every further
// one was reported mid-battle, a frame of 122 allocations and a file append each. However long
// the battle, nothing is reported and nothing allocated until it ends; then every impression is
// reported in order, and past the room kept the revenue still adds up.
TEST_F(RevenueTest, ALongBattleHoldsEveryImpressionWithoutAllocatingAndLosesNoRevenue) {
    for (const int count : {200, AnalyticsRevenueAds::kHeldImpressions + 10}) {
        SCOPED_TRACE(count);
        const size_t before = Events("ad_impression_corvid").size();
        AnalyticsRevenueAds::HoldReports(true);
        // Both impressions are built before the mark, so their strings do not count as allocations
        // of the send loop.
        const ImpressionData banner = Impression(0.001);
        const ImpressionData mrec = Impression(0.002, "mrec");
        AllocationCounter::Mark();
        for (int i = 0; i < count; ++i)
            AnalyticsRevenueAds::SendEvent(i % 10 == 9 ? mrec : banner, AdFormat::banner);
        EXPECT_EQ(AllocationCounter::Allocations(), 0u);
        // Reading events allocates, so this check must come after the allocation count is taken.
        EXPECT_EQ(Events("ad_impression_corvid").size(), before);

        AnalyticsRevenueAds::HoldReports(false);
        const auto events = Events("ad_impression_corvid");
        const size_t reported = events.size() - before;
        // Past the room kept, the number of events stops growing, so the extra revenue has to be
        // carried by the events that are reported.
        EXPECT_EQ(reported, size_t(std::min(count, AnalyticsRevenueAds::kHeldImpressions)));
        double sum = 0;
        for (size_t i = before; i < events.size(); ++i) sum += Value(events[i]);
        // Every tenth impression is an mrec: for 200 that is 180 × 0.001 + 20 × 0.002 = 0.22.
        EXPECT_NEAR(sum, 0.001 * (count - count / 10) + 0.002 * (count / 10), 1e-9);
        EXPECT_EQ(events[before + 9]["params"]["ad_format"], "mrec");  // in order, each as it was
        EXPECT_EQ(events[before + 10]["params"]["ad_format"], "banner");
    }
}

TEST_F(RevenueTest, FormatsKeepTheirOwnTotals) {
    AnalyticsRevenueAds::SendEvent(Impression(0.6, "banner"), AdFormat::banner);
    AnalyticsRevenueAds::SendEvent(Impression(0.6, "video_reward"), AdFormat::video_rewarded);
    EXPECT_TRUE(Events("ad_impression_threshold").empty());
    EXPECT_FLOAT_EQ(store->GetFloat("revenueAdvideo_rewarded"), 0.6f);
    EXPECT_FLOAT_EQ(store->GetFloat("revenueAdbanner"), 0.6f);
}

TEST_F(RevenueTest, TheDayCountStartsAtTheMidnightOfTheLastReport) {
    // Only two minutes after the stored time, but past midnight, so a total of 0.01 is reported
    // although it is far below the minimum.
    Engine::WallClock::Set(DateTime(2024, 4, 10, 0, 1, 0, DateTimeKind::Utc));
    store->SetString("time_login_check_revbanner", "4/9/2024 11:59:00 PM");
    AnalyticsRevenueAds::SendEvent(Impression(0.01), AdFormat::banner);
    ASSERT_EQ(Events("ad_impression_threshold").size(), 1u);
    EXPECT_EQ(store->GetString("time_login_check_revbanner"), "4/10/2024 12:01:00 AM");
    // A stored time that does not read counts as due.
    store->SetString("time_login_check_revinterstitial", "not a date");
    AnalyticsRevenueAds::SendEvent(Impression(0.01, "interstitial"), AdFormat::interstitial);
    EXPECT_EQ(Events("ad_impression_threshold").size(), 2u);
}

TEST_F(RevenueTest, DayCheck) {
    // Days count from the midnight of the stored date. At noon on 4/10, 4/9 1:00 AM with 2 days is
    // due at 4/11 0:00, so not yet; 4/8 11:00 PM with 2 days was due at 4/10 0:00. Empty text is
    // not due, unreadable text is.
    Engine::WallClock::Set(DateTime(2024, 4, 10, 12, 0, 0, DateTimeKind::Utc));
    struct Case {
        const char* text;
        int days;
        bool due;
    } cases[] = {
        {"", 1, false},
        {"4/10/2024 8:00:00 AM", 1, false},
        {"4/9/2024 11:59:00 PM", 1, true},
        {"4/9/2024 1:00:00 AM", 2, false},
        {"4/8/2024 11:00:00 PM", 2, true},
        {"garbage", 5, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnalyticsRevenueAds::CheckConditionDay(c.text, c.days), c.due) << c.text;
}

TEST_F(RevenueTest, ServerReportPostsTheFormToTheSetServer) {
    httplib::Server server;
    // The handler runs on a server thread, so the captured request is guarded.
    std::mutex mutex;
    std::string body;
    std::multimap<std::string, std::string> params;
    server.Post("/api/ad_analystic", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        body = req.body;
        params = req.params;
        res.set_content("ok", "text/plain");
    });
    // Binding before listening yields the port number that the settings need below.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    // SetUp has already installed services from the old settings, so they are rebuilt to pick up
    // the port and package name.
    SdkServices::Uninstall();
    settings.webRequests.revenueServerPort = port;
    settings.application.packageName = "com.example.kestrel";
    Install();
    AnalyticsRevenueAds::AttributionID = "attr-1";
    AnalyticsRevenueAds::AnalyticsInstanceID = "inst=2";
    ImpressionData data = Impression(0.4);
    data.NetworkName = "House & Co";
    AnalyticsRevenueAds::SendEventServer(data, AdFormat::banner);
    EXPECT_TRUE(RunUntil([&] { return log.Contains("SendAnalystic Done"); }));
    server.stop();
    // The thread must be joined before it goes out of scope, since destroying a joinable
    // std::thread ends the program.
    thread.join();
    std::lock_guard lock(mutex);
    // The & in the source and the = in the id must be escaped, or they would split the form's
    // fields.
    EXPECT_EQ(body,
              "platform=0&packagename=com.example.kestrel&ad_platform=mediation&ad_source=House%20%26%20Co&"
              "ad_unit_name=3c4d5e6f7a8b9c0d&ad_format=banner&currency=USD&value=0.4&attribution_id=attr-1&"
              "analytics_id=inst%3D2");
    EXPECT_EQ(params.find("ad_source")->second, "House & Co");
}

TEST_F(RevenueTest, ServerReportFailureIsLoggedOnly) {
    SdkServices::Uninstall();
    settings.webRequests.revenueServerPort = 1;  // nothing listens there
    Install();
    AnalyticsRevenueAds::SendEventServer(Impression(0.4), AdFormat::banner);
    EXPECT_TRUE(RunUntil([&] { return log.Contains("SendAnalystic ex"); }));
}

TEST_F(RevenueTest, AnalyticsIsSilentUntilTheServicesAreStarted) {
    Analytics::LogEventByName("early");
    Analytics::LogEndGameWin(7);
    // Calls made before the start are dropped, not queued: the final list holds level_win_007 once
    // although it was logged twice. Level numbers are padded to three digits.
    EXPECT_TRUE(EventNames().empty());
    StartServices();
    Analytics::LogEndGameWin(7);
    Analytics::LogEndGameLose(12);
    Analytics::LogPlaySong("Tolvane");
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"level_win_007", "level_lose_012", "play_song_Tolvane"}));
}

}  // namespace
