// A replay watched in a real window at the real clock scores as the same replay headless: a random
// bot's battle recorded headless, cut after 20 s of music so that the watch is short (the battle
// then loses by its misses), played back both ways. A picture of the watch in the window, 30 s
// into the run (the player's first notes, 16 s into the music, being hit), is kept in the build
// directory (window-shots/).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/scenario/window/WindowRun.h"

namespace Kestrel::WindowTest {
namespace {

class WindowReplay : public WindowScenario {
protected:
    void SetUp() override { Prepare({"xvfb-run"}); }
    std::string Headless(const std::string& args) {
        Shell("'" + kBinary + "' --headless --assets '" + kAssets + "' --data-dir '" + (dir / "data").string() + "' " + args +
              " > '" + (dir / "headless.json").string() + "' 2>/dev/null");
        return ReadFile(dir / "headless.json");
    }
};

TEST_F(WindowReplay, ARandomBotsReplayScoresInTheWindowAsItDoesHeadless) {
    Headless("--play Tutorial --difficulty HARD --bot random");
    std::filesystem::path recorded;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "data" / "replays" / "last")) recorded = entry.path();
    ASSERT_FALSE(recorded.empty());
    nlohmann::json replay = nlohmann::json::parse(ReadFile(recorded));
    nlohmann::json kept = nlohmann::json::array();
    int holdTicks = 0;
    for (const auto& press : replay["presses"])
        if (press[2].get<double>() <= 20.0) {
            kept.push_back(press);
            holdTicks += press[1] == 2;
        }
    ASSERT_GT(holdTicks, 0) << "the cut keeps some holds";
    replay["presses"] = kept;
    const std::filesystem::path cut = dir / "cut.replay";
    std::ofstream(cut) << replay.dump();

    const nlohmann::json headless = Result(Headless("--replay '" + cut.string() + "'"));
    ASSERT_TRUE(headless.is_object());
    const auto shots = std::filesystem::path(KESTREL_BINARY_DIR) / "window-shots";
    std::filesystem::create_directories(shots);
    const WindowRun window =
        RunInWindow(dir, "--replay '" + cut.string() + "' --screenshot '" + (shots / "replay-watch.png").string() + "' --at 30", "");
    ASSERT_TRUE(window.result.is_object()) << window.log;
    for (const char* judged : {"result", "score", "misses", "presses", "lanePresses", "notes"})
        EXPECT_EQ(window.result[judged], headless[judged]) << judged;
    EXPECT_EQ(window.result["result"], "lose");
    EXPECT_TRUE(std::filesystem::exists(shots / "replay-watch.png"));
}

}  // namespace
}  // namespace Kestrel::WindowTest
