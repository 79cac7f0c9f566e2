// Replays through the real program: a headless battle of each bot kind, recorded as it is played
// and watched again with `--replay`, is judged exactly as it was (the same result line, apart
// from the reward a watch never pays); a replay of a changed chart is refused, a damaged file is
// an error, and watching keeps nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "tests/game/content/import/HandWrittenSong.h"
#include "tests/scenario/battle/HeadlessBattle.h"

namespace {

namespace fs = std::filesystem;
using Kestrel::Testing::ProgramRun;
using Kestrel::Testing::RunKestrel;

// The source tree's own content. It is the default for every run and the source the changed-chart
// test links and copies from, so nothing may write through it.
const std::string kAssets = KESTREL_SOURCE_DIR "/assets";

// The process id keeps parallel test processes apart, and the name keeps battles within one
// process apart. Anything left under that path is deleted first, because the tests expect exactly
// one file in replays/last after a battle.
fs::path FreshDir(const std::string& name) {
    const fs::path dir =
        fs::path(testing::TempDir()) / ("kestrel-" + std::to_string(::getpid())) / ("replay-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string Common(const fs::path& dir, const std::string& assets = kAssets) {
    return "--headless --assets '" + assets + "' --data-dir '" + dir.string() + "'";
}

// Uses the error_code forms throughout, so a directory that was never created gives an empty list
// instead of an exception. Directory order is unspecified, so callers take front() only once they
// know there is a single entry.
std::vector<fs::path> Files(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        out.push_back(it->path());
    return out;
}

// What the battle decided, without what the result screen paid and stored around it (and the
// first-battle guide, which a watch never shows).
nlohmann::json Judged(nlohmann::json result) {
    // Takes its own copy, so callers can still read the gold fields afterwards. Erasing an absent
    // key does nothing, but the value must be a JSON object, since erasing by key throws on other
    // types.
    for (const char* paid : {"goldBefore", "goldAfter", "bestScore", "reward", "multiplier", "fullScreenAds",
                             "saved", "guideSkipped"})
        result.erase(paid);
    // The contains() check matters: operator[] on a missing key would insert a null "notes", and
    // erasing from null throws.
    if (result.contains("notes")) result["notes"].erase("newBest");
    return result;
}

struct Case {
    std::string bot, song, difficulty;
    bool mashup = false;
};

struct RoundTrip {
    ProgramRun played, watched;
    std::vector<fs::path> kept;  // replays/last after both runs
};

// Runs on a worker thread and makes no assertions; it only gathers output for the test body to
// judge. Both runs share one data directory, so a replay stored by the watch would show up as a
// second file in kept.
RoundTrip PlayAndWatch(const Case& c, const fs::path& dir) {
    RoundTrip trip;
    trip.played = RunKestrel(Common(dir) + " --play '" + c.song + "' --difficulty " + c.difficulty +
                                 " --bot " + c.bot + (c.mashup ? " --mashup" : ""),
                             (dir / "play.err").string());
    const auto last = Files(dir / "replays" / "last");
    // Without exactly one replay there is nothing definite to watch, so watched and kept stay as
    // constructed.
    if (last.size() != 1) return trip;
    trip.watched =
        RunKestrel(Common(dir) + " --replay '" + last.front().string() + "'", (dir / "replay.err").string());
    trip.kept = Files(dir / "replays" / "last");
    return trip;
}

TEST(ReplayRoundTrip, EveryBotKindIsJudgedAgainExactlyAsItPlayed) {
    const std::vector<Case> cases = {
        {"perfect", "Tutorial", "EASY"},
        {"perfect", "Thunder Lane", "HARD"},
        {"good", "Brasquet", "NORMAL"},
        {"random", "Glass Arcade", "HARD"},
        {"random", "Sunday Stoop", "EASY"},
        {"random", "Iron Parade", "NORMAL", true},  // an "Everyone Sings it" battle: its opponents drawn
        {"idle", "Tolvane", "HARD"},
        {"mash", "Tutorial", "EASY"},  // presses and releases inside one frame, every lane at once
        {"mash", "Quicksilver Run", "HARD"},
    };
    // All battles start before the first is waited for, so they run side by side;
    // std::launch::async rules out deferral until get(). The index names each directory because
    // song and difficulty repeat: Tutorial EASY is played by both "perfect" and "mash".
    std::vector<std::future<RoundTrip>> runs;
    for (size_t i = 0; i < cases.size(); ++i)
        runs.push_back(
            std::async(std::launch::async, PlayAndWatch, cases[i], FreshDir("trip" + std::to_string(i))));
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Results are collected in table order, whichever battle ends first. A failed ASSERT below
        // leaves the whole test, and the remaining futures then wait for their battles as they are
        // destroyed.
        const RoundTrip trip = runs[i].get();
        SCOPED_TRACE(c.bot + " " + c.song + " " + c.difficulty);
        const auto played = Kestrel::Testing::LastJsonLine(trip.played.out);
        const auto watched = Kestrel::Testing::LastJsonLine(trip.watched.out);
        ASSERT_TRUE(played.is_object()) << trip.played.out << trip.played.err;
        ASSERT_TRUE(watched.is_object())
            << "no result from the replay: " << trip.watched.out << trip.watched.err;
        EXPECT_EQ(trip.watched.exitCode, 0) << trip.watched.err;
        EXPECT_EQ(Judged(watched), Judged(played));
        // Compared within the watch itself, because the data directory already holds whatever the
        // played battle paid.
        EXPECT_EQ(watched["goldAfter"], watched["goldBefore"]) << "a watch pays nothing";
        EXPECT_EQ(trip.kept.size(), 1u) << "a watch is not kept as a battle of its own";
        if (c.bot == "idle" || c.bot == "mash") {
            EXPECT_EQ(played["result"], "lose");
        }
        if (c.bot == "perfect") {
            EXPECT_EQ(played["result"], "win");
        }
        // Shows the opponents really changed during the battle; otherwise the comparison above
        // could pass without covering that.
        if (c.mashup) {
            EXPECT_GT(played["mashupChanges"].get<int>(), 0);
        }
    }
}

TEST(ReplayRoundTrip, AReplayOfAChangedChartIsRefused) {
    const fs::path dir = FreshDir("changed");
    const ProgramRun played =
        RunKestrel(Common(dir) + " --play Tolvane --difficulty EASY --bot idle", (dir / "e").string());
    const auto last = Files(dir / "replays" / "last");
    ASSERT_EQ(last.size(), 1u) << played.out << played.err;

    // The same content with one chart file changed by a single space: every other entry linked.
    const fs::path assets = dir / "assets";
    // songs/ is made a real directory and skipped in the linking loop. If it were a link, the
    // removal of tolvane below would reach into the source tree.
    fs::create_directories(assets / "songs");
    for (const auto& entry : fs::directory_iterator(kAssets))
        if (entry.path().filename() != "songs")
            fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(fs::path(kAssets) / "songs"))
        fs::create_directory_symlink(entry.path(), assets / "songs" / entry.path().filename());
    const fs::path song = fs::path(kAssets) / "songs" / "tolvane";
    ASSERT_TRUE(fs::is_directory(song));
    // Removes only the link, not the folder it points to. A real directory of copies takes its
    // place, so the append below changes a copy and not the source chart.
    fs::remove(assets / "songs" / "tolvane");
    fs::create_directories(assets / "songs" / "tolvane");
    for (const auto& entry : fs::directory_iterator(song))
        fs::copy_file(entry.path(), assets / "songs" / "tolvane" / entry.path().filename());
    // Whitespace after the JSON value leaves its parsed content the same, so a refusal shows that
    // the file's text counts, not just its notes. The temporary stream closes at the end of the
    // statement, before the program reads the file.
    std::ofstream(assets / "songs" / "tolvane" / "easy.json", std::ios::app) << " ";

    const ProgramRun refused = RunKestrel(
        Common(dir, assets.string()) + " --replay '" + last.front().string() + "'", (dir / "r").string());
    EXPECT_EQ(refused.exitCode, 1);
    const auto result = Kestrel::Testing::LastJsonLine(refused.out);
    EXPECT_EQ(result["result"], "error") << refused.out;
    EXPECT_NE(refused.err.find("The EASY chart of \"Tolvane\" has changed since this replay was recorded"),
              std::string::npos)
        << refused.err;
    // The unchanged content still plays it.
    const ProgramRun same =
        RunKestrel(Common(dir) + " --replay '" + last.front().string() + "'", (dir / "s").string());
    EXPECT_EQ(same.exitCode, 0) << same.err;
}

// A song of the player's own (a step chart in the data directory's songs/): its chart file is
// the one the fingerprint follows.
TEST(ReplayRoundTrip, AnOwnSongIsWatchedAsPlayedAndRefusedOnceItsChartFileChanges) {
    const fs::path dir = FreshDir("own");
    const fs::path chart = dir / "songs" / "moonlit" / "chart.sm";
    // Must be written before the first run, which looks the song up by its title.
    Kestrel::Testing::WriteStepSong(chart.parent_path(), "Moonlit");
    const ProgramRun played =
        RunKestrel(Common(dir) + " --play Moonlit --difficulty HARD --bot random", (dir / "p").string());
    const auto last = Files(dir / "replays" / "last");
    ASSERT_EQ(last.size(), 1u) << played.out << played.err;
    const ProgramRun watched =
        RunKestrel(Common(dir) + " --replay '" + last.front().string() + "'", (dir / "w").string());
    EXPECT_EQ(watched.exitCode, 0) << watched.err;
    EXPECT_EQ(Judged(Kestrel::Testing::LastJsonLine(watched.out)),
              Judged(Kestrel::Testing::LastJsonLine(played.out)));

    std::string text = Kestrel::Testing::StepChart("Moonlit", "music.wav");
    // The tag is 12 characters long and only the tempo changes, from 120 to 126. If the tag were
    // not found, replace() would throw, so the test cannot go on with an unchanged chart.
    text.replace(text.find("#BPMS:0=120;"), 12, "#BPMS:0=126;");
    Kestrel::Testing::WriteText(chart, text);
    const ProgramRun refused =
        RunKestrel(Common(dir) + " --replay '" + last.front().string() + "'", (dir / "r").string());
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("The HARD chart of \"Moonlit\" has changed since this replay was recorded"),
              std::string::npos)
        << refused.err;
}

TEST(ReplayRoundTrip, ADamagedReplayFileIsAClearErrorNotACrash) {
    const fs::path dir = FreshDir("damaged");
    // The text stops inside the song's name, so format and version read correctly but the string
    // and the object never close.
    std::ofstream(dir / "cut.replay") << "{\"format\":\"kestrel-replay\",\"version\":1,\"song\":\"Tolv";
    const ProgramRun run =
        RunKestrel(Common(dir) + " --replay '" + (dir / "cut.replay").string() + "'", (dir / "e").string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cut.replay: not a replay: the JSON is damaged or cut short"), std::string::npos)
        << run.err;
    const ProgramRun missing =
        RunKestrel(Common(dir) + " --replay '" + (dir / "none.replay").string() + "'", (dir / "e").string());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("none.replay: no such replay file"), std::string::npos) << missing.err;
    // Conflicting options exit with 2, while a replay that cannot be played exits with 1. The file
    // x need not exist, as the expected message is about the options.
    const ProgramRun both = RunKestrel(Common(dir) + " --replay x --play Tolvane", (dir / "e").string());
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_NE(both.err.find("cannot go with --play"), std::string::npos) << both.err;
}

}  // namespace
