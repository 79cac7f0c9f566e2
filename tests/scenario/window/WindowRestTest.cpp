// Screens left alone in the real program's window under Xvfb. The lobby comes to its resting pace
// (fewer frames, each a step of the stage's idle motion) and still moves there, and the first
// mouse move brings the full rate back at once; the win screen, whose only motion is its
// multiplier's needle swinging for ever, rests the same way; a resting pause screen still counts
// its seconds on time. Pictures of the resting screens are kept in the build directory
// (window-shots/) for people to look at. Skipped where xvfb-run, xdotool or ImageMagick is not
// installed.
#include <gtest/gtest.h>

#include <cstdio>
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

TEST_F(WindowRest, TheWinScreenRestsWithItsNeedleStillSwinging) {
    // It once redrew at 60 frames a second for as long as it was up (a whole core of software GL).
    const fs::path shots = fs::path(KESTREL_BINARY_DIR) / "window-shots";
    fs::create_directories(shots);
    const std::string first = (shots / "win-rest-1.png").string(),
                      second = (shots / "win-rest-2.png").string();
    fs::remove(first);
    fs::remove(second);
    const WindowRun run =
        RunInWindow(dir, "--play Tutorial --difficulty EASY --bot perfect --result-wait 14",
                    "wait_for '\"screen\":\"win\".*\"rest\":true' 200\n"
                    "import -window root '" +
                        first + "' 2>/dev/null; sleep 0.3\nimport -window root '" + second +
                        "' 2>/dev/null\n"
                        "compare -metric AE '" +
                        first + "' '" + second + "' null: 2> '" + (dir / "differ.txt").string() + "'\n");
    EXPECT_EQ(run.result.value("result", ""), "win") << run.result.dump() << "\n" << run.log;
    bool rested = false;
    for (const nlohmann::json& line : run.trace)
        rested |= line.value("screen", "") == "win" && line["rest"] == true;
    EXPECT_TRUE(rested) << "the win screen never rested\n" << run.log;
    const std::string differ = ReadFile(dir / "differ.txt");
    EXPECT_GT(std::atof(differ.c_str()), 0) << "the needle stood still at rest: " << differ;
}

TEST_F(WindowRest, TheLongPauseAdvertisementComesSixteenSecondsIntoAPauseLeftAlone) {
    // The pause screen rests a few seconds after the tap on pause; its one-second timer once ended
    // on the resting steps, up to a quarter of a second late each time: 19.3-19.6 s in all.
    const fs::path settings = dir / "settings.json";
    std::ofstream(settings) << R"({"appOpen": {"units": [{"unitId": "none", "fillRate": 0}]}})";
    const WindowRun run = RunInWindow(dir, "--trace --seconds 400 --settings '" + settings.string() + "'",
                                      "wait_for '\"screen\":\"lobby\".*\"tutorialPlay\":\\[' 200\n"
                                      "tap tutorialPlay '\"battle\":\"(Starting|Running)\"'\n"
                                      // The first Tutorial's guide comes before its countdown: skipped.
                                      "wait_for '\"guideSkip\":\\[|\"battle\":\"Running\"' 60\n"
                                      "if tail -n 1 \"$trace\" | grep -q '\"guideSkip\":\\['; then\n"
                                      "  tap guideSkip '\"buttons\":\\{(\"pause\"|\\})'\n"
                                      "fi\n"
                                      "wait_for '\"battle\":\"Running\".*\"pause\":\\[' 60\n"
                                      "sleep 1\nclick pause\n"
                                      "wait_for '\"screen\":\"pause\"' 10\n"
                                      "wait_for '\"screen\":\"pause\".*\"rest\":true' 10\n"
                                      "wait_for '\"ad\":true' 30\n"
                                      "kill $pid\n");
    size_t paused = 0;
    while (paused < run.trace.size() && run.trace[paused].value("screen", "") != "pause") ++paused;
    ASSERT_LT(paused, run.trace.size()) << "never paused\n" << run.log;
    size_t ad = paused;
    while (ad < run.trace.size() && run.trace[ad]["ad"] != true) ++ad;
    ASSERT_LT(ad, run.trace.size()) << "no advertisement\n" << run.log;
    const double after = run.trace[ad]["t"].get<double>() - run.trace[paused]["t"].get<double>();
    std::printf("the long-pause advertisement came %.3f s into the pause\n", after);
    // On the game's own clock: never before its 16 seconds, and within a frame of them (a
    // generous one: a loaded machine may run a frame late now and then).
    EXPECT_GE(after, 16.0 - 1e-3);
    EXPECT_LT(after, 16.0 + 0.1) << "the pause's seconds stretched at rest";
}

}  // namespace
}  // namespace Kestrel::WindowTest
