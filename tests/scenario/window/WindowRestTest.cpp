// The lobby left alone in the real program's window under Xvfb: it comes to its resting pace
// (fewer frames, each a step of the stage's idle motion) and still moves there, and the first
// mouse move brings the full rate back at once. Pictures of the resting lobby are kept in the
// build directory (window-shots/) for people to look at. Skipped where xvfb-run, xdotool or
// ImageMagick is not installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/scenario/window/WindowRun.h"

namespace Kestrel::WindowTest {
namespace {

namespace fs = std::filesystem;

class WindowRest : public WindowScenario {
protected:
    void SetUp() override { Prepare({"xvfb-run", "xdotool", "import", "compare"}); }
};

TEST_F(WindowRest, TheLobbyRestsStillMovingAndWakesAtTheFirstMouseMove) {
    const fs::path settings = dir / "settings.json";
    std::ofstream(settings) << R"({"appOpen": {"units": [{"unitId": "none", "fillRate": 0}]}})";
    const fs::path shots = fs::path(KESTREL_BINARY_DIR) / "window-shots";
    fs::create_directories(shots);
    const std::string first = (shots / "lobby-rest-1.png").string(),
                      second = (shots / "lobby-rest-2.png").string();
    fs::remove(first);
    fs::remove(second);
    // Two pictures of the resting lobby; the characters' idle loops show in how they differ.
    // Then a mouse move, the lobby at the full rate, and left alone again.
    const WindowRun run = RunInWindow(
        dir, "--trace --seconds 400 --settings '" + settings.string() + "'",
        "wait_for '\"screen\":\"lobby\".*\"rest\":true' 200\n"
        "import -window root '" +
            first + "' 2>/dev/null; sleep 0.3\nimport -window root '" + second +
            "' 2>/dev/null\n"
            "compare -metric AE '" +
            first + "' '" + second + "' null: 2> '" + (dir / "differ.txt").string() +
            "'\n"
            "xdotool mousemove --window \"$(win)\" 200 500 sleep 0.1 mousemove --window \"$(win)\" 230 520\n"
            "wait_for '\"rest\":false' 30\n"
            "wait_for '\"rest\":true' 60\n"
            "kill $pid\n");
    ASSERT_FALSE(run.trace.empty()) << run.log;
    // The lines in order: resting in the lobby, awake after the move, resting again.
    size_t i = 0;
    auto next = [&](bool rest) {
        while (i < run.trace.size() &&
               !(run.trace[i].value("screen", "") == "lobby" && run.trace[i]["rest"] == rest))
            ++i;
        return i < run.trace.size();
    };
    ASSERT_TRUE(next(true)) << "the lobby never rested\n" << run.log;
    ASSERT_TRUE(next(false)) << "the mouse move did not wake the lobby\n" << run.log;
    EXPECT_TRUE(next(true)) << "the lobby did not rest again\n" << run.log;
    const std::string differ = ReadFile(dir / "differ.txt");
    EXPECT_GT(std::atof(differ.c_str()), 0) << "the resting lobby stood still: " << differ;
}

}  // namespace
}  // namespace Kestrel::WindowTest
