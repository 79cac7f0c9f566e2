// A battle watched again in a real window, at the real clock, is judged as it was played: a
// random bot's battle of Tutorial on HARD (timing spread, misses, stray taps, holds let go early)
// recorded headless, then its replay watched in the window to its end. A picture of the watch,
// 30 s into the run (the player's first notes, 16 s into the music, being hit again), is kept in
// the build directory (window-shots/).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/scenario/window/WindowRun.h"

namespace Kestrel::WindowTest {
namespace {

class WindowReplay : public WindowScenario {
protected:
    void SetUp() override { Prepare({"xvfb-run"}); }
    std::string Headless(const std::string& args) {
        Shell("'" + kBinary + "' --headless --assets '" + kAssets + "' --data-dir '" +
              (dir / "data").string() + "' " + args + " > '" + (dir / "headless.json").string() +
              "' 2>/dev/null");
        return ReadFile(dir / "headless.json");
    }
};

TEST_F(WindowReplay, ARandomBotsBattleWatchedInTheWindowScoresAsItWasPlayed) {
    const nlohmann::json played = Result(Headless("--play Tutorial --difficulty HARD --bot random"));
    ASSERT_TRUE(played.is_object());
    std::filesystem::path recorded;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "data" / "replays" / "last"))
        recorded = entry.path();
    ASSERT_FALSE(recorded.empty());
    int holdTicks = 0;
    const nlohmann::json replay = nlohmann::json::parse(ReadFile(recorded));
    for (const auto& press : replay["presses"]) holdTicks += press[1] == 2;
    ASSERT_GT(holdTicks, 0) << "the battle held some notes";

    const auto shots = std::filesystem::path(KESTREL_BINARY_DIR) / "window-shots";
    std::filesystem::create_directories(shots);
    const WindowRun window = RunInWindow(dir,
                                         "--replay '" + recorded.string() + "' --screenshot '" +
                                             (shots / "replay-watch.png").string() + "' --at 30",
                                         "");
    ASSERT_TRUE(window.result.is_object()) << window.log;
    // (Not "timing": it measures how the window's frames drew the notes, not how they were judged.)
    for (const char* judged : {"result", "score", "misses", "presses", "lanePresses"})
        EXPECT_EQ(window.result[judged], played[judged]) << judged;
    for (const char* judged : {"perfect", "good", "notBad", "missed", "unplayed", "longestCombo"})
        EXPECT_EQ(window.result["notes"][judged], played["notes"][judged]) << judged;
    EXPECT_TRUE(std::filesystem::exists(shots / "replay-watch.png"));
}

// A battle played in the window with keys (taps, holds, chords, each stamped when X delivered
// it, often after the frame that takes it began) is kept as a replay that plays back, headless
// and in the window, with the score, misses and ratings the battle showed.
TEST_F(WindowReplay, KeysPlayedInTheWindowAreWatchedAsTheyWereJudged) {
    if (!Installed("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    const WindowRun played = RunInWindow(dir, "--play Tutorial --difficulty EASY --bot idle", R"SH(
w=; i=0
while [ -z "$w" ] && [ $i -lt 200 ]; do w=$(win); sleep 0.1; i=$((i+1)); done
xdotool windowfocus --sync "$w" 2>/dev/null
n=0
while kill -0 $pid 2>/dev/null; do
  n=$((n+1))
  case $((n % 5)) in
    0) xdotool keydown d; sleep 0.4; xdotool keyup d;;
    1) xdotool key --delay 20 f j;;
    2) xdotool keydown k; sleep 0.15; xdotool keyup k;;
    3) xdotool key j;;
    4) xdotool keydown f keydown j; sleep 0.3; xdotool keyup f keyup j;;
  esac
  sleep 0.2
done)SH");
    ASSERT_TRUE(played.result.is_object()) << played.log;
    ASSERT_GT(played.result["lanePresses"][0].get<int>(), 0) << "the keys reached the lanes";
    std::filesystem::path recorded;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "data" / "replays" / "last"))
        recorded = entry.path();
    ASSERT_FALSE(recorded.empty());

    const nlohmann::json headless = Result(Headless("--replay '" + recorded.string() + "'"));
    const WindowRun window = RunInWindow(dir, "--replay '" + recorded.string() + "'", "");
    for (const auto& [how, watched] : {std::pair{"headless", headless}, std::pair{"window", window.result}}) {
        SCOPED_TRACE(how);
        ASSERT_TRUE(watched.is_object());
        for (const char* judged : {"result", "score", "misses"})
            EXPECT_EQ(watched[judged], played.result[judged]) << judged;
        EXPECT_EQ(watched["lanePresses"], headless["lanePresses"]);
        for (const char* judged : {"perfect", "good", "notBad", "missed", "unplayed", "longestCombo"})
            EXPECT_EQ(watched["notes"][judged], played.result["notes"][judged]) << judged;
    }
}

// A replay kept by a version 1 game in the window (keys from the countdown on, taken before the
// clock moved for their frame) is watched in the window with the result its battle showed.
TEST_F(WindowReplay, AVersionOneWindowReplayIsWatchedWithTheResultItsBattleShowed) {
    const WindowRun window = RunInWindow(
        dir,
        "--replay '" KESTREL_SOURCE_DIR "/tests/scenario/battle/replays-v1/window-keys-Tutorial-EASY.replay'",
        "");
    ASSERT_TRUE(window.result.is_object()) << window.log;
    EXPECT_EQ(window.result["result"], "lose");
    EXPECT_EQ(window.result["score"], -2500);
    EXPECT_EQ(window.result["misses"], 25);
    EXPECT_EQ(window.result["lanePresses"], nlohmann::json::parse("[6,5,8,6]"));
    EXPECT_EQ(window.result["notes"]["unplayed"], 29);
}

}  // namespace
}  // namespace Kestrel::WindowTest
