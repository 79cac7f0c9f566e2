// The lobby in the real program's window under Xvfb, used with a mouse as a person would.
// Skipped where xvfb-run, xdotool or ImageMagick is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/scenario/window/WindowRun.h"

namespace Kestrel::WindowTest {
namespace {

namespace fs = std::filesystem;

class WindowLobby : public WindowScenario {
protected:
    void SetUp() override { Prepare({"xvfb-run", "xdotool", "import", "compare"}); }
};

TEST_F(WindowLobby, TheMouseWheelScrollsTheCategoryStrip) {
    // It once pulled the strip back against its start when turned down, so it never moved.
    const fs::path settings = dir / "settings.json";
    std::ofstream(settings) << R"({"appOpen": {"units": [{"unitId": "none", "fillRate": 0}]}})";
    const std::string before = (dir / "strip-1.png").string(), after = (dir / "strip-2.png").string();
    // The strip is the band at 928-1024 of the canvas's 1920 (the window is the canvas's shape).
    const WindowRun run = RunInWindow(
        dir, "--trace --seconds 400 --settings '" + settings.string() + "'",
        "wait_for '\"screen\":\"lobby\".*\"settings\":\\[' 200\nsettle\n"
        "eval $(xdotool getwindowgeometry --shell \"$(win)\")\n"
        "band=\"${WIDTH}x$((HEIGHT * 96 / 1920))+$X+$((Y + HEIGHT * 928 / 1920))\"\n"
        "xdotool mousemove --window \"$(win)\" $((WIDTH / 2)) $((HEIGHT * 976 / 1920)); sleep 0.5\n"
        "import -window root -crop \"$band\" '" +
            before +
            "' 2>/dev/null\n"
            "xdotool click --repeat 3 --delay 100 5; sleep 1\n"
            "import -window root -crop \"$band\" '" +
            after +
            "' 2>/dev/null\n"
            "compare -metric AE '" +
            before + "' '" + after + "' null: 2> '" + (dir / "differ.txt").string() + "'\nkill $pid\n");
    ASSERT_FALSE(run.trace.empty()) << run.log;
    ASSERT_TRUE(fs::exists(after)) << run.log;
    const std::string differ = ReadFile(dir / "differ.txt");
    EXPECT_GT(std::atof(differ.c_str()), 0) << "the strip did not move under the wheel: " << differ;
}

}  // namespace
}  // namespace Kestrel::WindowTest
