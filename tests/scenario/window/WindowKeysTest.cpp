// Key binding in the real program's SDL window under Xvfb, driven by xdotool as a player's hands:
// a keys.json in the config directory that binds Q W E R makes those keys press the lanes; and
// rebinding through the settings' Keys screen writes keys.json, moving a key bound elsewhere
// rather than binding it twice. Skipped where xvfb-run or xdotool is not installed. Pictures of
// the Keys screen are kept in the build directory (window-shots/) for people to look at.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/scenario/window/WindowRun.h"

namespace {

namespace fs = std::filesystem;

const std::string kBinary = (fs::path(KESTREL_BINARY_DIR) / "kestrel").string();
const std::string kAssets = KESTREL_SOURCE_DIR "/assets";
const fs::path kShots = fs::path(KESTREL_BINARY_DIR) / "window-shots";

bool Installed(const char* program) {
    return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The last line that reads as a JSON object (the battle's result).
nlohmann::json LastJson(const std::string& out) {
    std::istringstream lines(out);
    nlohmann::json last;
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object()) last = j;
    }
    return last;
}

class WindowKeys : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Installed("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
        if (!Installed("xdotool")) GTEST_SKIP() << "xdotool is not installed";
        dir = fs::temp_directory_path() / ("kestrel-window-keys-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "config" / "kestrel");
        fs::create_directories(dir / "data");
        fs::create_directories(kShots);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path KeysFile() const { return dir / "config" / "kestrel" / "keys.json"; }
    // Runs `body` (shell, with $w the game's window) beside the game started with `args`, all
    // under one Xvfb display; the game's stdout goes to out.txt.
    void Run(const std::string& args, const std::string& body) {
        const fs::path script = dir / "run.sh";
        std::ofstream(script)
            << "export XDG_CONFIG_HOME='" << (dir / "config").string() << "'\n"
            << "'" << kBinary << "' --assets '" << kAssets << "' --data-dir '" << (dir / "data").string()
            << "' " << args << " > '" << (dir / "out.txt").string() << "' 2>/dev/null &\n"
            << "pid=$!; w=; i=0\n"
            << "while [ -z \"$w\" ] && [ $i -lt 200 ]; do\n"
            << "  w=$(xdotool search --name Kestrel 2>/dev/null | head -1); sleep 0.1; i=$((i+1))\n"
            << "done\n"
            << "xdotool windowfocus --sync $w 2>/dev/null\n"
            << body << "\n"
            << "wait $pid\n";
        std::system(("timeout 300 xvfb-run -a -s '-screen 0 1280x1024x24' sh '" + script.string() +
                     "' >/dev/null 2>&1")
                        .c_str());
    }
    fs::path dir;
};

TEST_F(WindowKeys, KeysFileBindingQWERMakesThoseKeysPressTheLanes) {
    std::ofstream(KeysFile()) << R"({"left": ["Q"], "down": ["W"], "up": ["E"], "right": ["R"]})";
    // The idle bot presses nothing: every press the battle counts came from Q W E R.
    Run("--play Tutorial --difficulty EASY --bot idle",
        "while kill -0 $pid 2>/dev/null; do xdotool key q w e r 2>/dev/null; sleep 0.25; done");
    const nlohmann::json r = LastJson(ReadFile(dir / "out.txt"));
    ASSERT_TRUE(r.is_object()) << ReadFile(dir / "out.txt");
    EXPECT_EQ(r["presses"], 0);
    for (int lane = 0; lane < 4; ++lane) EXPECT_GT(r["lanePresses"][lane].get<int>(), 0) << "lane " << lane;
}

TEST_F(WindowKeys, RebindingThroughTheKeysScreenWritesTheFileAndMovesAConflictingKey) {
    // The game's screen trace says when the lobby is ready and where each button sits, so the
    // script taps what a player sees however long a loaded machine takes to get there. On the
    // Keys screen: Left's first key becomes K (moved from Right), Down's second becomes Q (free).
    // The app-open advertisement is kept out of the way: this is about keys, not ads.
    const fs::path settings = dir / "settings.json";
    std::ofstream(settings) << R"({"appOpen": {"units": [{"unitId": "none", "fillRate": 0}]}})";
    ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    const std::string shot = (kShots / "keys-screen.png").string();
    // Each tap waits for the trace to go still (a popup's pop-in has come to rest where the last
    // line puts its buttons) and taps again if its screen does not come: on a loaded machine a
    // tap can land while the popup is still growing.
    const Kestrel::WindowTest::WindowRun run =
        Kestrel::WindowTest::RunInWindow(dir, "--trace --seconds 400 --settings '" + settings.string() + "'",
                                         "wait_for '\"screen\":\"lobby\".*\"settings\":\\[' 200\n"
                                         "tap settings '\"screen\":\"settings\".*\"keys\":\\['\n"
                                         "tap keys '\"screen\":\"keys\".*\"keyLeft1\":\\['\n"
                                         "settle; click keyLeft1; sleep 0.5\n"
                                         "keys k; sleep 0.5\n"
                                         "click keyDown2; sleep 0.5\n"
                                         "keys q; sleep 1\n"
                                         "import -window root '" +
                                             shot +
                                             "' 2>/dev/null\n"
                                             "kill $pid\n");
    ::unsetenv("XDG_CONFIG_HOME");
    // The trace names only buttons a tap reaches: the battle's pause button stays loaded behind
    // the lobby and its popups, under the gear, and is not one of them.
    int lobbyLines = 0;
    for (const nlohmann::json& line : run.trace) {
        const std::string screen = line.value("screen", "");
        if (screen != "lobby" && screen != "settings" && screen != "keys") continue;
        ++lobbyLines;
        EXPECT_FALSE(line["buttons"].contains("pause")) << line.dump();
    }
    EXPECT_GT(lobbyLines, 0) << run.log;
    ASSERT_TRUE(fs::exists(KeysFile())) << "the Keys screen wrote no keys.json\n" << run.log;
    const auto saved = nlohmann::json::parse(ReadFile(KeysFile()), nullptr, false);
    ASSERT_TRUE(saved.is_object()) << ReadFile(KeysFile());
    EXPECT_EQ(saved["left"], nlohmann::json({"K", "D"})) << saved.dump();
    EXPECT_EQ(saved["down"], nlohmann::json({"Down", "Q"})) << saved.dump();
    EXPECT_EQ(saved["up"], nlohmann::json({"Up", "J"})) << saved.dump();
    EXPECT_EQ(saved["right"], nlohmann::json({"Right"})) << saved.dump();  // K is bound once, to Left
}

}  // namespace
