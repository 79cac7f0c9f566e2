// Practice in the real program's window under Xvfb, tapped through X events as a person would:
// the Tutorial's row on HARD, its Practice button, the set-up's last section at 0.75x, Start.
// Nobody plays and misses cannot lose, so the run goes through to the song's end and the player
// is back on the set-up: no win or lose screen, no advertisement on the way in or out. Pictures of
// the set-up and of the slowed battle are kept in the build directory (window-shots/) for people
// to look at. Skipped where xvfb-run or xdotool is not installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/scenario/window/WindowRun.h"

namespace Kestrel::WindowTest {
namespace {

namespace fs = std::filesystem;

class WindowPractice : public WindowScenario {
protected:
    void SetUp() override { Prepare({"xvfb-run", "xdotool", "import"}); }
};

// First index at or after `from` whose line has `key` equal to `value`; trace.size() if none.
size_t Find(const WindowRun& run, size_t from, const char* key, const nlohmann::json& value) {
    for (size_t i = from; i < run.trace.size(); ++i)
        if (run.trace[i].value(key, nlohmann::json()) == value) return i;
    return run.trace.size();
}

TEST_F(WindowPractice, FromTheSongRowASlowedSectionPlaysAndComesBackToTheSetUp) {
    // The app-open advertisement is kept out of the way of the first taps; what counts is that
    // none comes once practice starts.
    const fs::path settings = dir / "settings.json";
    std::ofstream(settings) << R"({"appOpen": {"units": [{"unitId": "none", "fillRate": 0}]}})";
    const fs::path shots = fs::path(KESTREL_BINARY_DIR) / "window-shots";
    fs::create_directories(shots);
    const std::string setupShot = (shots / "practice-setup.png").string();
    const std::string battleShot = (shots / "practice-battle.png").string();
    fs::remove(setupShot);
    fs::remove(battleShot);
    // Each tap waits for its screen and for the pop-in to settle (the last trace line is where
    // the button came to rest).
    const WindowRun run =
        RunInWindow(dir, "--trace --seconds 400 --settings '" + settings.string() + "'",
                    "wait_for '\"screen\":\"lobby\".*\"tutorialPractice\":\\[' 200; sleep 1\n"
                    "click tutorialHarder; sleep 0.5; click tutorialHarder; sleep 0.5\n"
                    "click tutorialPractice\n"
                    "wait_for '\"screen\":\"practice\".*\"practiceStart\":\\['; sleep 1\n"
                    "click practiceSectionLess; sleep 0.4\n"
                    "for i in 1 2 3 4 5; do click practiceSlower; sleep 0.4; done\n"
                    "sleep 1; import -window root '" +
                        setupShot +
                        "' 2>/dev/null\n"
                        "click practiceStart\n"
                        "wait_for '\"battle\":\"Running\"' 120; sleep 7\n"
                        "import -window root '" +
                        battleShot +
                        "' 2>/dev/null\n"
                        "wait_for '\"screen\":\"practice\"' 200; sleep 1\n"
                        "kill $pid\n");
    ASSERT_FALSE(run.trace.empty()) << run.log;

    const size_t setup = Find(run, 0, "screen", "practice");
    ASSERT_LT(setup, run.trace.size()) << "the set-up never came up\n" << run.log;
    const size_t running = Find(run, setup, "battle", "Running");
    ASSERT_LT(running, run.trace.size()) << "the practice never ran\n" << run.log;
    const size_t back = Find(run, running, "screen", "practice");
    ASSERT_LT(back, run.trace.size()) << "the player did not come back to the set-up\n" << run.log;
    for (size_t i = setup; i <= back; ++i) {
        const std::string screen = run.trace[i].value("screen", "");
        EXPECT_TRUE(screen != "win" && screen != "lose") << "a result screen opened: " << run.trace[i].dump();
        EXPECT_EQ(run.trace[i]["ads"], run.trace[setup]["ads"])
            << "an advertisement came: " << run.trace[i].dump();
        // Nobody touches the battle for seconds, and it keeps the full rate all the same.
        if (run.trace[i]["battle"] == "Running") {
            EXPECT_NE(run.trace[i]["rest"], true) << "the battle rested: " << run.trace[i].dump();
        }
    }
    EXPECT_TRUE(fs::exists(setupShot));
    EXPECT_TRUE(fs::exists(battleShot));
}

}  // namespace
}  // namespace Kestrel::WindowTest
