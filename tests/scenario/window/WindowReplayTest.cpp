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

}  // namespace
}  // namespace Kestrel::WindowTest
