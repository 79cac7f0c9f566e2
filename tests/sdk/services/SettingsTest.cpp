/*
 * Checks how SdkSettings are read from text and from a file. A bad member is reported as a problem
 * and keeps its default, while the members around it are still read. Whole settings are compared
 * through ToJson, so a difference in any written member shows up.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "sdk/core/DataFile.h"
#include "sdk/settings/SdkSettings.h"
#include "tests/sdk/SdkTestSupport.h"

using namespace CorvidTeam::Sdk;

namespace {

TEST(SettingsTest, CommittedDefaultFileIsTheBuiltInDefaults) {
    const auto text = DataFile::Read(std::filesystem::path(KESTREL_SOURCE_DIR) / "sdk/settings.default.json");
    ASSERT_TRUE(text);
    std::vector<std::string> problems;
    const SdkSettings parsed = SdkSettings::Parse(*text, &problems);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(parsed.ToJson(), SdkSettings{}.ToJson());
    // Stricter than the comparison above: a member left out of the file would be filled in by its
    // default and pass there, but the file's own JSON would lack it here.
    EXPECT_EQ(nlohmann::ordered_json::parse(*text), SdkSettings{}.ToJson())
        << "regenerate the committed file";
}

TEST(SettingsTest, BadMembersKeepTheirDefaultsAndAreNamed) {
    struct Case {
        const char* text;
        const char* problem;  // a part of the one expected problem
    };
    // Entries are counted from 0, so in the list of units the number 3 is entry 1. One bad entry
    // rejects the whole list: the valid unit "a" before it is not kept either, as the result must
    // equal the defaults.
    const Case cases[] = {
        {"{ not json", "not valid JSON"},
        {"[1, 2]", "top level must be a JSON object"},
        {R"({"adNetwork": {"interstitial": {"fillRate": 1.5}}})",
         "adNetwork.interstitial.fillRate: must be between"},
        {R"({"adNetwork": {"seed": "seven"}})", "adNetwork.seed: expected a whole number"},
        {R"({"remoteConfig": {"address": 42}})", "remoteConfig.address: expected a text"},
        {R"({"appOpen": {"units": [{"unitId": "a"}, 3]}})", "appOpen.units: entry 1 is not an object"},
        {R"({"network": {"reachability": "sometimes"}})", "network.reachability"},
        {R"({"adNetwrok": {}})", "adNetwrok: unknown member"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> problems;
        const SdkSettings s = SdkSettings::Parse(c.text, &problems);
        // Exactly one, so a single mistake does not set off further reports.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        EXPECT_EQ(s.ToJson(), SdkSettings{}.ToJson());
    }
}

TEST(SettingsTest, GoodMembersAreReadNextToBadOnes) {
    std::vector<std::string> problems;
    const SdkSettings s = SdkSettings::Parse(R"({
        "application": {"packageName": "org.test.game"},
        "adNetwork": {"interstitial": {"fillRate": 0.25, "loadLatencySeconds": -1}, "countryCode": "FR"},
        "appOpen": {"units": [{"unitId": "u1", "loadError": "NO_FILL"}]}
    })",
                                             &problems);
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_EQ(s.application.packageName, "org.test.game");
    EXPECT_EQ(s.adNetwork.countryCode, "FR");
    EXPECT_DOUBLE_EQ(s.adNetwork.interstitial.fillRate, 0.25);
    // The refused -1 falls back to the default of 1.0, while the fill rate from the same object is
    // kept.
    EXPECT_DOUBLE_EQ(s.adNetwork.interstitial.loadLatencySeconds, 1.0);
    EXPECT_EQ(s.adNetwork.interstitial.unitId, SdkSettings{}.adNetwork.interstitial.unitId);
    // A valid list replaces the default units; it is not merged with them.
    ASSERT_EQ(s.appOpen.units.size(), 1u);
    EXPECT_EQ(s.appOpen.units[0].loadError, "NO_FILL");
}

TEST(SettingsTest, LoadNamesTheFileAndNeverLogsAKey) {
    SdkTest::TempDir dir;
    const auto file = dir.path() / "settings.json";
    // The seed is out of range on purpose, so that loading has something to complain about while
    // the keys are present.
    std::ofstream(file)
        << R"({"adNetwork": {"sdkKey": "s3cr3t-key-value", "seed": -4}, "attribution": {"devKey": "dev-s3cr3t"}})";
    Engine::LogCapture log;
    const SdkSettings s = SdkSettings::Load(file);
    EXPECT_EQ(s.adNetwork.sdkKey, "s3cr3t-key-value");
    EXPECT_TRUE(log.Contains(file.string()));
    EXPECT_TRUE(log.Contains("adNetwork.seed"));
    // This text is part of both keys, so one check covers the two of them.
    EXPECT_FALSE(log.Contains("s3cr3t"));

    // Without this, lines from the first load could satisfy the check on the second.
    log.Clear();
    const SdkSettings missing = SdkSettings::Load(dir.path() / "absent.json");
    EXPECT_TRUE(log.Contains("absent.json"));
    // A file that does not exist yields the defaults, and the log still names it.
    EXPECT_EQ(missing.ToJson(), SdkSettings{}.ToJson());
}

}  // namespace
