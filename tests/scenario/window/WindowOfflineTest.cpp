// An offline start in the real program's window under Xvfb: the no-connection panel is in front
// of the loading screen (it once sorted below it: a frozen bar with nothing to say why) and the
// game stays frozen behind it; with the check switched off remotely ("config_check_internet"
// false) the same offline start reaches the lobby. A picture of the panel is kept in the build
// directory (window-shots/) for people to look at. Skipped where xvfb-run or xdotool is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/scenario/window/WindowRun.h"

namespace Kestrel::WindowTest {
namespace {

namespace fs = std::filesystem;

class WindowOffline : public WindowScenario {
protected:
    void SetUp() override { Prepare({"xvfb-run", "xdotool"}); }
    static bool Shows(const WindowRun& run, const std::string& screen) {
        for (const auto& line : run.trace)
            if (line.value("screen", "") == screen) return true;
        return false;
    }
};

TEST_F(WindowOffline, ThePanelIsInFrontOfTheLoadingScreenAndTheGameWaitsBehindIt) {
    const fs::path settings = dir / "settings.json";
    std::ofstream(settings) << R"({"network": {"reachability": "unreachable"}})";
    const fs::path shots = fs::path(KESTREL_BINARY_DIR) / "window-shots";
    fs::create_directories(shots);
    const WindowRun run =
        RunInWindow(dir,
                    "--trace --seconds 30 --settings '" + settings.string() + "' --screenshot '" +
                        (shots / "offline-start.png").string() + "' --at 4",
                    "wait_for '\"screen\":\"offline\"' 25\nsleep 8\nkill $pid\n");
    ASSERT_FALSE(run.trace.empty()) << run.log;
    EXPECT_TRUE(Shows(run, "offline")) << run.log;
    EXPECT_FALSE(Shows(run, "lobby")) << "the game went on offline\n" << run.log;
}

TEST_F(WindowOffline, WithTheCheckSwitchedOffRemotelyAnOfflineStartReachesTheLobby) {
    const fs::path remote = dir / "remote.json";
    std::ofstream(remote) << R"({"config_check_internet": false})";
    const fs::path settings = dir / "settings.json";
    std::ofstream(settings) << R"({"network": {"reachability": "unreachable"}, "remoteConfig": {"address": ")"
                            << remote.string() << R"("}})";
    const WindowRun run = RunInWindow(dir, "--trace --seconds 120 --settings '" + settings.string() + "'",
                                      "wait_for '\"screen\":\"lobby\"' 100\nkill $pid\n");
    ASSERT_FALSE(run.trace.empty()) << run.log;
    EXPECT_TRUE(Shows(run, "lobby")) << run.log;
}

}  // namespace
}  // namespace Kestrel::WindowTest
