/*
 * Drives the local analytics, attribution and crash log services against a temporary directory and
 * reads back the JSON lines they append to one shared event file. The expected timestamp and
 * session numbers rest on the wall clock standing at SdkTest::Noon() when a test starts, and a
 * test moves time on by setting the clock. Answers given through callbacks arrive only while the
 * application runs frames. Persistence is checked by building a second service over the same
 * directory.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/platform/WallClock.h"
#include "sdk/analytics/EventFile.h"
#include "sdk/analytics/LocalAnalyticsService.h"
#include "sdk/analytics/LocalAttribution.h"
#include "sdk/analytics/LocalCrashLog.h"
#include "sdk/core/DataFile.h"
#include "tests/sdk/SdkTestSupport.h"

using namespace CorvidTeam::Sdk;
using Json = nlohmann::json;

namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    // Reads the file again at each call, so lines logged since the last call are included.
    std::vector<Json> Lines() const { return EventFile::ReadAll(dir.path() / EventFile::FILE_NAME); }

    SdkTest::Environment env;
    SdkTest::TempDir dir;
    Engine::Application app;
};

TEST_F(AnalyticsTest, EventsAreJsonLinesWithTypedParameters) {
    LocalAnalyticsService analytics({}, dir.path());
    analytics.LogEvent("event_show_inter", {{"show_inter", "inter_out_shop"}});
    analytics.LogEvent("ad_impression_corvid", {{"value", 0.4}, {"count", 3}, {"ad_platform", "mediation"}});
    analytics.LogEvent("play_normal");
    analytics.SetUserProperty("last_login", "32");

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["service"], "analytics");
    EXPECT_EQ(lines[0]["kind"], "event");
    EXPECT_EQ(lines[0]["name"], "event_show_inter");
    EXPECT_EQ(lines[0]["params"], Json({{"show_inter", "inter_out_shop"}}));
    EXPECT_EQ(lines[0]["timestamp"], "2024-04-10T12:00:00.000Z");
    // Parameter types survive the round trip: 0.4 comes back as a float and 3 as an integer,
    // neither as text. The user property below was given as text and stays the text "32".
    EXPECT_TRUE(lines[1]["params"]["value"].is_number_float());
    EXPECT_DOUBLE_EQ(lines[1]["params"]["value"].get<double>(), 0.4);
    EXPECT_TRUE(lines[1]["params"]["count"].is_number_integer());
    EXPECT_TRUE(lines[1]["params"]["ad_platform"].is_string());
    EXPECT_TRUE(lines[2]["params"].empty());
    EXPECT_EQ(lines[3]["kind"], "user_property");
    EXPECT_EQ(lines[3]["value"], "32");
    // Parameters keep the order they were given in.
    const std::string raw = *DataFile::Read(dir.path() / EventFile::FILE_NAME);
    // Checked on the raw text because nlohmann::json sorts its keys when parsing: in the parsed
    // object "count" would come before "value" whatever the file holds.
    EXPECT_LT(raw.find("\"value\""), raw.find("\"count\""));
}

TEST_F(AnalyticsTest, NothingIsWrittenWhileCollectionIsOff) {
    SdkSettings::Analytics settings;
    settings.collectionEnabled = false;
    LocalAnalyticsService analytics(settings, dir.path());
    analytics.LogEvent("lost");
    analytics.SetUserProperty("app_version", "20001");
    EXPECT_TRUE(Lines().empty());
    analytics.SetAnalyticsCollectionEnabled(true);
    analytics.LogEvent("kept");
    // One line, not two: an event logged while collection is off is dropped, not held back and
    // written once collection is on.
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0]["name"], "kept");
}

TEST_F(AnalyticsTest, InactivityLongerThanTheTimeOutStartsANewSession) {
    LocalAnalyticsService analytics({}, dir.path());
    // The limit is in seconds: 30 * 60 = 1800, half an hour.
    analytics.SetSessionTimeoutDuration(30 * 60);
    analytics.LogEvent("a");
    Engine::WallClock::Set(SdkTest::Noon().AddMinutes(29));
    analytics.LogEvent("b");
    // "b" came 29 minutes after "a", inside the limit, so both share session 1. "c" comes 31
    // minutes after "b" and opens session 2.
    Engine::WallClock::Set(SdkTest::Noon().AddMinutes(60));
    analytics.LogEvent("c");
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["session"], 1);
    EXPECT_EQ(lines[1]["session"], 1);
    EXPECT_EQ(lines[2]["session"], 2);
}

TEST_F(AnalyticsTest, InstanceIdArrivesLaterAndStaysTheSameAcrossRuns) {
    std::string first;
    {
        LocalAnalyticsService analytics({}, dir.path());
        analytics.GetAppInstanceId(
            [&](std::optional<std::string> id, const std::string&) { first = id.value_or("?"); });
        // The callback must not run inside GetAppInstanceId itself; the id arrives only once
        // frames have run.
        EXPECT_TRUE(first.empty());
        app.RunSeconds(0.25);
        ASSERT_EQ(first.size(), 32u);
    }
    // The first service is gone by now, so an equal id can only come from what it stored in the
    // directory.
    LocalAnalyticsService again({}, dir.path());
    std::string second;
    again.GetAppInstanceId(
        [&](std::optional<std::string> id, const std::string&) { second = id.value_or("?"); });
    app.RunSeconds(0.25);
    EXPECT_EQ(first, second);

    // Changed on the live service, and the next request already answers with it: the id is empty
    // and the second argument carries the message. Both variables start with values the checks
    // reject, so a callback that never ran would fail the test.
    again.settings().instanceIdError = "service unavailable";
    std::string error = "none";
    bool gotId = true;
    again.GetAppInstanceId([&](std::optional<std::string> id, const std::string& e) {
        gotId = id.has_value();
        error = e;
    });
    app.RunSeconds(0.25);
    EXPECT_FALSE(gotId);
    EXPECT_EQ(error, "service unavailable");
}

TEST_F(AnalyticsTest, AttributionIdPersistsAndADamagedIdIsReplaced) {
    // Each call builds a temporary service, so the id has to pass through the file between the
    // first two.
    const std::string id = LocalAttribution({}, dir.path()).GetAttributionId();
    EXPECT_EQ(LocalAttribution({}, dir.path()).GetAttributionId(), id);
    // Text that is no id is neither returned nor reported as a failure: a new 32-character id
    // takes its place.
    DataFile::WriteAtomic(dir.path() / LocalAttribution::ID_FILE, "garbage\n");
    const std::string fresh = LocalAttribution({}, dir.path()).GetAttributionId();
    EXPECT_NE(fresh, id);
    EXPECT_EQ(fresh.size(), 32u);
}

TEST_F(AnalyticsTest, AttributionAndCrashLogShareTheFile) {
    LocalAttribution attribution({}, dir.path());
    attribution.LogEvent("event_video_reward_clicked", {{"clicked_video", "clicked_video"}});
    LocalCrashLog crash(dir.path());
    crash.Log("entering battle");
    crash.RecordException("std::out_of_range", "lane 7");
    // The lines stand in the order of the calls, whichever service wrote them; "service" tells
    // them apart.
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["service"], "attribution");
    EXPECT_EQ(lines[0]["params"]["clicked_video"], "clicked_video");
    EXPECT_EQ(lines[0]["attribution_id"], attribution.GetAttributionId());
    EXPECT_EQ(lines[1]["service"], "crash_log");
    EXPECT_EQ(lines[1]["message"], "entering battle");
    EXPECT_EQ(lines[2]["kind"], "exception");
    EXPECT_EQ(lines[2]["type"], "std::out_of_range");
}

// The file never grows past its limit: it becomes the previous file, and only the latest two are kept.
TEST_F(AnalyticsTest, TheEventFileIsRotatedAtItsLimit) {
    // The padding alone is 200 * 60 = 12000 bytes, while a file holds at most 4296, so the loop
    // fills at least three files and rotates at least twice. That makes the final count of two
    // files prove that an older one was removed.
    const EventFile events(dir.path(), 4096);
    for (int i = 0; i < 200; ++i) events.Append("analytics", {{"n", i}, {"pad", std::string(60, 'x')}});
    const auto size = [](const std::filesystem::path& p) { return std::filesystem::file_size(p); };
    // The allowance of 200 bytes covers the one line that crosses the limit: the previous file has
    // to be larger than 4096, so the turn comes after that line is written.
    EXPECT_LE(size(events.path()), 4096u + 200u);
    EXPECT_GT(size(events.previousPath()), 4096u);
    EXPECT_LE(size(events.previousPath()), 4096u + 200u);
    const auto latest = EventFile::ReadAll(events.path());
    const auto previous = EventFile::ReadAll(events.previousPath());
    ASSERT_FALSE(latest.empty());
    ASSERT_FALSE(previous.empty());
    EXPECT_EQ(latest.back()["n"], 199);
    // "n" counts up by one per line, so the last number in the previous file must be directly
    // followed by the first in the latest.
    EXPECT_EQ(previous.back()["n"], latest.front()["n"].get<int>() - 1) << "no line lost at the turn";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2)
        << "older files are gone";
}

}  // namespace
