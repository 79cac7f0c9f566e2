// The result screens' detail, from the real program playing headless: for every bot, the notes
// judged perfect, good, not bad or missed, with the ones a loss never reached, add up to the
// player's notes of the chart, counted here from the chart file itself.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/scenario/battle/HeadlessBattle.h"

namespace {

// The player's notes as authored: player sections' own lanes and the other singer's lanes (codes
// 4..7) of the opponent's sections.
int PlayerNotesInChart(const std::string& folder, const std::string& difficulty) {
    std::ifstream in(std::string(KESTREL_SOURCE_DIR) + "/assets/songs/" + folder + "/" + difficulty +
                     ".json");
    const auto chart = nlohmann::json::parse(in, nullptr, false);
    if (chart.is_discarded()) return -1;
    int count = 0;
    for (const auto& section : chart["song"]["notes"])
        for (const auto& row : section["noteRows"])
            if (section["playerSection"].get<bool>() != (row[1].get<double>() >= 4)) ++count;
    return count;
}

struct Case {
    const char* song;
    const char* folder;
    const char* difficulty;
    const char* bot;
    const char* result;  // "" when either may happen
};

TEST(ResultDetail, JudgedAndUnreachedNotesAddUpToTheChartsPlayerNotesForEveryBot) {
    if (!std::filesystem::exists(Kestrel::Testing::KestrelBinary()))
        GTEST_SKIP() << "build the kestrel program first";
    // Tutorial opens with its guide on a fresh install (the bot skips it); Brasquet has a note
    // the chart gives to the other singer.
    const std::vector<Case> cases = {
        {"Tutorial", "tutorial", "EASY", "perfect", "win"},
        {"Tutorial", "tutorial", "EASY", "good", "win"},
        {"Tutorial", "tutorial", "EASY", "random", ""},
        {"Tutorial", "tutorial", "EASY", "idle", "lose"},
        {"Brasquet", "brasquet", "NORMAL", "perfect", "win"},
        {"Brasquet", "brasquet", "NORMAL", "idle", "lose"},
    };
    const auto base = std::filesystem::temp_directory_path() / ("kestrel-detail-" + std::to_string(getpid()));
    std::vector<std::future<nlohmann::json>> runs;
    for (size_t i = 0; i < cases.size(); ++i)
        runs.push_back(std::async(std::launch::async, Kestrel::Testing::PlayHeadless, cases[i].song,
                                  cases[i].difficulty, cases[i].bot, (base / std::to_string(i)).string()));
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const std::string name = std::string(c.song) + " " + c.difficulty + " " + c.bot;
        const nlohmann::json r = runs[i].get();
        ASSERT_FALSE(r.is_discarded()) << name;
        ASSERT_TRUE(r.contains("notes")) << name << ": " << r.dump();
        const auto& n = r["notes"];
        const int chart =
            PlayerNotesInChart(c.folder, std::string(c.difficulty) == "EASY" ? "easy" : "normal");
        ASSERT_GT(chart, 0) << name;
        const int judged =
            n["perfect"].get<int>() + n["good"].get<int>() + n["notBad"].get<int>() + n["missed"].get<int>();
        EXPECT_EQ(judged + n["unplayed"].get<int>(), chart) << name;
        EXPECT_EQ(n["chart"].get<int>(), chart) << name;
        if (*c.result) {
            EXPECT_EQ(r["result"], c.result) << name;
        }
        if (r["result"] == "win") {
            EXPECT_EQ(n["unplayed"].get<int>(), 0) << name;
        }
        EXPECT_LE(n["longestCombo"].get<int>(), judged) << name;
        if (std::string(c.bot) == "perfect") {
            EXPECT_EQ(n["missed"].get<int>(), 0) << name;
            EXPECT_EQ(n["longestCombo"].get<int>(), chart) << name;
            EXPECT_TRUE(n["newBest"].get<bool>()) << name;  // the first win on a fresh install
        }
        if (std::string(c.bot) == "idle") {
            EXPECT_EQ(judged, n["missed"].get<int>()) << name;
        }
        if (std::string(c.song) == "Tutorial") {
            EXPECT_TRUE(r["guideSkipped"].get<bool>()) << name;
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(base, ec);
}

}  // namespace
