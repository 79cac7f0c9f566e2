// Every song of the catalogue on every difficulty, played headless by the real program: the
// perfect bot wins with no miss and three stars, the idle bot loses.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tests/scenario/battle/HeadlessBattle.h"

namespace {

using Kestrel::Testing::PlayHeadless;
const std::filesystem::path& kBinary = Kestrel::Testing::KestrelBinary();

// Parsing is told not to throw: a missing or malformed catalogue gives a discarded value and so an
// empty list, which the test then rejects.
std::vector<std::string> CatalogueSongs() {
    std::vector<std::string> songs;
    std::ifstream in(KESTREL_SOURCE_DIR "/assets/catalogue.json");
    auto catalogue = nlohmann::json::parse(in, nullptr, false);
    if (catalogue.is_discarded()) return songs;
    for (auto& category : catalogue["categories"])
        for (auto& song : category["songs"]) songs.push_back(song.get<std::string>());
    return songs;
}

TEST(CatalogueBattles, PerfectWinsEverythingCleanAndIdleLosesEverything) {
    if (!std::filesystem::exists(kBinary)) GTEST_SKIP() << "build the kestrel program first";
    const auto songs = CatalogueSongs();
    ASSERT_FALSE(songs.empty());
    // The process id keeps test programs running at the same time out of each other's directories.
    const auto base =
        std::filesystem::temp_directory_path() / ("kestrel-battles-" + std::to_string(getpid()));
    struct Run {
        std::string song, diff, bot;
        std::future<nlohmann::json> result;
    };
    std::vector<Run> runs;
    int n = 0;
    for (const std::string bot : {"perfect", "idle"})
        for (const auto& song : songs)
            for (const std::string diff : {"EASY", "NORMAL", "HARD"}) {
                // Each run has its own data directory, so gold and best scores saved by one battle
                // cannot reach another.
                const std::string dir = (base / std::to_string(n++)).string();
                // A deferred task starts nothing until get() is called, and then runs on the
                // calling thread. The workers below therefore set how many battles play at once.
                runs.push_back(
                    {song, diff, bot, std::async(std::launch::deferred, PlayHeadless, song, diff, bot, dir)});
            }
    // A few programs at a time.
    std::vector<std::future<void>> workers;
    // hardware_concurrency may return 0, so at least two workers are used; 8 threads give 4.
    const size_t width = std::max(2u, std::thread::hardware_concurrency() / 2);
    std::vector<nlohmann::json> results(runs.size());
    for (size_t w = 0; w < width; ++w)
        workers.push_back(std::async(std::launch::async, [&, w] {
            // Worker w takes every width-th run: with a width of 4, worker 1 plays 1, 5, 9 and so
            // on. No index is shared and results already has its full size, so no lock is needed.
            for (size_t i = w; i < runs.size(); i += width) results[i] = runs[i].result.get();
        }));
    // All workers must finish before the directories are removed and the results read; get() also
    // rethrows an exception from a worker.
    for (auto& worker : workers) worker.get();
    std::filesystem::remove_all(base);

    for (size_t i = 0; i < runs.size(); ++i) {
        const auto& r = results[i];
        const std::string what = runs[i].bot + " " + runs[i].song + " " + runs[i].diff;
        ASSERT_FALSE(r.is_discarded()) << what;
        if (runs[i].bot == "perfect") {
            EXPECT_EQ(r["result"], "win") << what;
            EXPECT_EQ(r["misses"], 0) << what;
            EXPECT_EQ(r["stars"], 3) << what;
            // The data directory is new, so the first win must itself become the best score.
            EXPECT_EQ(r["bestScore"], r["score"]) << what;
            EXPECT_EQ(r["goldAfter"].get<int>() - r["goldBefore"].get<int>(), 50) << what;
            // Notes the spawner took when due reach the line within a frame plus the start's rounding.
            EXPECT_LE(r["timing"]["onTimeMaxAbsMs"].get<double>(), 1000.0 / 60 + 5 + 0.5) << what;
        } else {
            EXPECT_EQ(r["result"], "lose") << what;
            EXPECT_EQ(r["bestScore"], 0) << what;
            EXPECT_EQ(r["goldAfter"], r["goldBefore"]) << what;
        }
    }
}

}  // namespace
