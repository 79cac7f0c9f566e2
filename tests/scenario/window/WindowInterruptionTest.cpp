// Interruptions of a battle in a real window under Xvfb, with the default settings (advertisements
// on), played through X events as a person would: the pause button and Resume with its
// advertisement; hiding the window and showing it again; another window taking the focus; Escape
// for the pause button and Resume; lane keys on the lose screen, then Retry behind a
// slow-to-close advertisement. The perfect bot plays the notes; each advertisement is
// closed as soon as it lets the player. Skipped where xvfb-run or xdotool is not installed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/scenario/window/WindowRun.h"

namespace Kestrel::WindowTest {
namespace {

class WindowInterruption : public WindowScenario {
protected:
    void SetUp() override { Prepare({"xvfb-run", "xdotool"}); }

    // First index at or after `from` whose line has `key` equal to `value`; trace.size() if none.
    static size_t Find(const WindowRun& run, size_t from, const char* key, const nlohmann::json& value) {
        for (size_t i = from; i < run.trace.size(); ++i)
            if (run.trace[i].value(key, nlohmann::json()) == value) return i;
        return run.trace.size();
    }

    // The battle after the pause: the perfect bot won it, so notes came again after the
    // countdown; the remaining time stood still from the pause until the battle ran again (once
    // it ran on the pause screen and notes fell unplayed). How well the bot hits depends on how
    // loaded the machine is, so only the win counts. Returns the [pause, running again) range.
    std::pair<size_t, size_t> ExpectResumedAndWon(const WindowRun& run) {
        EXPECT_EQ(run.result.value("result", ""), "win") << run.result.dump() << "\n" << run.log;
        const size_t paused = Find(run, 0, "battle", "Paused");
        const size_t running = Find(run, paused, "battle", "Running");
        EXPECT_LT(running, run.trace.size()) << "the battle never ran again after its pause";
        for (size_t i = paused; i < running && i < run.trace.size(); ++i)
            EXPECT_EQ(run.trace[i]["timer"], run.trace[paused]["timer"])
                << "the song's time ran while paused: " << run.trace[i].dump();
        return {paused, running};
    }
};

const std::string kBattle = "--play Tutorial --difficulty EASY --bot perfect";
// Paused for longer than the no-connection check's ten seconds, which once set a paused battle running.
const std::string kPauseLong = "sleep 12\n";

TEST_F(WindowInterruption, PauseThenResumeThroughItsAdvertisementAndTheBattleGoesOnToAWin) {
    const WindowRun run = RunInWindow(dir, kBattle,
                                      "wait_for '\"battle\":\"Running\".*\"pause\":\\[' 150\n"
                                      "sleep 2\n"
                                      "click pause\n"
                                      "wait_for '\"screen\":\"pause\".*\"resume\":\\['\n" +
                                          kPauseLong + "click resume\n");
    ASSERT_TRUE(run.result.is_object()) << run.log;
    const auto [paused, running] = ExpectResumedAndWon(run);
    // Resume showed its advertisement, and the countdown ran after it had gone.
    const size_t ad = Find(run, paused, "ad", true);
    EXPECT_LT(ad, running) << "Resume showed no advertisement";
    const size_t gone = Find(run, ad, "ad", false);
    EXPECT_LT(gone, running);
    if (gone < running) {
        EXPECT_GE(run.trace[running]["t"].get<double>() - run.trace[gone]["t"].get<double>(), 2.2);
    }
}

TEST_F(WindowInterruption, HiddenAndShownAgainTheBattleWaitsOnItsPauseScreenWithoutAnAdvertisement) {
    const WindowRun run = RunInWindow(dir, kBattle,
                                      "wait_for '\"battle\":\"Running\".*\"pause\":\\[' 150\n"
                                      "sleep 2\n"
                                      "w=$(win)\n"
                                      "xdotool windowunmap --sync $w\n"
                                      "sleep 3\n"
                                      "xdotool windowmap --sync $w\n"
                                      "wait_for '\"screen\":\"pause\".*\"resume\":\\['\n" +
                                          kPauseLong + "click resume\n");
    ASSERT_TRUE(run.result.is_object()) << run.log;
    const auto [paused, running] = ExpectResumedAndWon(run);
    ASSERT_LT(running, run.trace.size());
    EXPECT_EQ(run.trace[paused].value("paused", false), true) << "hiding the window did not pause the game";
    // Between the pause and the battle running again, only Resume's advertisement came up: none
    // when the window came back in the middle of the battle.
    EXPECT_EQ(run.trace[running]["ads"].get<int>() - run.trace[paused]["ads"].get<int>(), 1);
}

TEST_F(WindowInterruption, AnotherWindowTakingTheFocusPausesTheBattle) {
    // The focus goes to the screen's root window, as to another program's, and comes back after
    // four seconds: the battle once ran on meanwhile. The focus comes back with the click on
    // Resume, the game held still between them so that it takes both in together, as where a
    // click on the window is what gives it the focus: that click was once dropped.
    const WindowRun run =
        RunInWindow(dir, kBattle,
                    "wait_for '\"battle\":\"Running\".*\"pause\":\\[' 150\n"
                    "sleep 2\n"
                    "w=$(win)\n"
                    "xdotool windowfocus --sync $w\n"
                    "xdotool windowfocus $(xdotool search --maxdepth 0 --name '' | head -1)\n"
                    "sleep 4\n"
                    "wait_for '\"screen\":\"pause\".*\"resume\":\\[' 5\n"
                    "kill -STOP $pid\n"
                    "xdotool windowfocus --sync $w\n"
                    "click resume\n"
                    "kill -CONT $pid\n");
    ASSERT_TRUE(run.result.is_object()) << run.log;
    ExpectResumedAndWon(run);
}

TEST_F(WindowInterruption, EscapePressesThePauseButtonAndThenResume) {
    const WindowRun run = RunInWindow(dir, kBattle,
                                      "wait_for '\"battle\":\"Running\".*\"pause\":\\[' 150\n"
                                      "sleep 2\n"
                                      "keys Escape\n"
                                      "wait_for '\"screen\":\"pause\".*\"resume\":\\[' 5\n"
                                      "sleep 2\n"
                                      "keys Escape\n");
    ASSERT_TRUE(run.result.is_object()) << run.log;
    const auto [paused, running] = ExpectResumedAndWon(run);
    EXPECT_LT(Find(run, paused, "ad", true), running) << "Escape on the pause screen did not press Resume";
}

TEST_F(WindowInterruption, LaneKeysDoNothingOnTheLoseScreenAndRetryStartsAfterASlowAdvertisementCloses) {
    std::ofstream(dir / "settings.json") << R"({"adNetwork": {"interstitialCloseDelaySeconds": 10}})";
    // The idle bot loses the hard chart; the player mashes the lane keys on the lose screen, looks
    // at it for three seconds, then taps Retry and plays the new battle perfectly.
    const WindowRun run =
        RunInWindow(dir,
                    "--settings '" + (dir / "settings.json").string() +
                        "' --play Tutorial --difficulty HARD --bot idle --retry perfect --result-wait 3",
                    "wait_for '\"screen\":\"lose\".*\"retry\":\\[' 200\n"
                    "keys d f j k d f j k d f j k\n");
    ASSERT_TRUE(run.result.is_object()) << run.log;
    EXPECT_EQ(run.result.value("retried", false), true)
        << "the lose screen was gone before Retry: " << run.result.dump();
    EXPECT_EQ(run.result.value("result", ""), "win") << run.result.dump();
    // The notes met the music: the song did not start behind the advertisement (it once ran
    // seconds ahead of its notes, the music having stopped behind the advertisement).
    EXPECT_LT(run.result["timing"].value("maxAbsMs", 1e9), 500.0) << run.result.dump();
    const size_t lose = Find(run, 0, "screen", "lose");
    const size_t ad = Find(run, lose, "ad", true);
    const size_t gone = Find(run, ad, "ad", false);
    const size_t starting = Find(run, lose, "battle", "Starting");
    ASSERT_LT(gone, run.trace.size()) << "no advertisement on Retry";
    EXPECT_GE(run.trace[gone]["t"].get<double>() - run.trace[ad]["t"].get<double>(), 9.5);
    EXPECT_GT(starting, gone) << "the retried battle started behind its advertisement";
}

}  // namespace
}  // namespace Kestrel::WindowTest
