// The real program in a real SDL window under Xvfb (started here, so no display is needed): the
// perfect bot wins a battle at the real clock, closing the advertisements' overlays as it meets
// them, on an authored song and on one the player imported; and key presses sent to the window by
// xdotool reach the lane buttons. Skipped where xvfb-run (or, for the keys, xdotool) is not
// installed. A mid-battle picture of the window is kept in the build directory (window-shots/)
// for people to look at.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/game/content/import/HandWrittenSong.h"
#include "tests/scenario/window/WindowRun.h"

namespace Kestrel::WindowTest {
namespace {

class WindowBattle : public WindowScenario {
protected:
    void SetUp() override { Prepare({"xvfb-run"}); }
};

TEST_F(WindowBattle, PerfectBotWinsInARealWindow) {
    const auto shots = std::filesystem::path(KESTREL_BINARY_DIR) / "window-shots";
    std::filesystem::create_directories(shots);
    const std::string cmd = "timeout 300 xvfb-run -a -s '-screen 0 1280x1024x24' '" + kBinary +
                            "' --assets '" + kAssets + "' --data-dir '" + dir.string() +
                            "' --play Tutorial --difficulty EASY --bot perfect --screenshot '" +
                            (shots / "mid-battle.png").string() + "' --at 30 2>/dev/null";
    Shell(cmd + " > '" + (dir / "out.json").string() + "'");
    const nlohmann::json r = Result(ReadFile(dir / "out.json"));
    ASSERT_TRUE(r.is_object()) << "no result from: " << cmd;
    EXPECT_EQ(r["result"], "win") << r.dump();
    EXPECT_EQ(r["stars"], 3) << r.dump();
    EXPECT_GT(r["presses"].get<int>(), 0);
    int reached = 0;
    for (int n : r["lanePresses"]) reached += n;
    EXPECT_EQ(reached, r["presses"].get<int>());  // every press of the bot reached its lane button
    EXPECT_EQ(r["goldAfter"].get<int>() - r["goldBefore"].get<int>(), 50);
    // The exit's interstitial was put up as the overlay and closed through its button.
    EXPECT_GE(r["fullScreenAds"].get<int>(), 1);
    EXPECT_TRUE(std::filesystem::exists(shots / "mid-battle.png"));
}

// A song of the player's own, imported by --import, plays in the window through the real audio
// path (its WAV decoded by the mixer) and the perfect bot meets every note of it.
TEST_F(WindowBattle, AnImportedSongIsWonInTheWindow) {
    Kestrel::Testing::WriteStepSong(dir / "Downloads" / "moon", "Moonlit");
    const std::string game =
        "'" + kBinary + "' --assets '" + kAssets + "' --data-dir '" + (dir / "data").string() + "'";
    Shell(game + " --import '" + (dir / "Downloads" / "moon").string() + "' > '" +
          (dir / "import.txt").string() + "' 2>&1");
    ASSERT_TRUE(std::filesystem::exists(dir / "data" / "songs" / "moonlit" / "song.json"))
        << ReadFile(dir / "import.txt");
    Shell("timeout 300 xvfb-run -a -s '-screen 0 1280x1024x24' " + game +
          " --play Moonlit --difficulty HARD --bot perfect 2>/dev/null > '" + (dir / "out.json").string() +
          "'");
    const nlohmann::json r = Result(ReadFile(dir / "out.json"));
    ASSERT_TRUE(r.is_object()) << ReadFile(dir / "out.json");
    EXPECT_EQ(r["song"], "Moonlit");
    EXPECT_EQ(r["result"], "win") << r.dump();
    EXPECT_EQ(r["misses"], 0) << r.dump();
    EXPECT_EQ(r["notes"]["chart"], 12) << r.dump();
    EXPECT_EQ(r["notes"]["perfect"], 12) << r.dump();
}

TEST_F(WindowBattle, LaneKeysSentToTheWindowPressTheLaneButtons) {
    Prepare({"xvfb-run", "xdotool"});
    if (IsSkipped()) return;
    // The idle bot presses nothing: every press the battle counts came from the keys D F J K.
    const std::filesystem::path script = dir / "keys.sh";
    if (FILE* f = std::fopen(script.c_str(), "w")) {
        std::fprintf(f,
                     "'%s' --assets '%s' --data-dir '%s' --play Tutorial --difficulty EASY --bot idle"
                     " > '%s' 2>/dev/null &\n"
                     "pid=$!; i=0\n"
                     "while kill -0 $pid 2>/dev/null && [ $i -lt 400 ]; do\n"
                     "  w=$(xdotool search --name Kestrel 2>/dev/null | head -1)\n"
                     "  if [ -n \"$w\" ]; then xdotool windowfocus --sync $w 2>/dev/null; xdotool key d f j "
                     "k 2>/dev/null; fi\n"
                     "  sleep 0.25; i=$((i+1))\n"
                     "done\n"
                     "wait $pid\n",
                     kBinary.c_str(), kAssets.c_str(), dir.c_str(), (dir / "out.json").c_str());
        std::fclose(f);
    }
    Shell("timeout 300 xvfb-run -a sh '" + script.string() + "' >/dev/null 2>&1");
    const std::string out = ReadFile(dir / "out.json");
    const nlohmann::json r = Result(out);
    ASSERT_TRUE(r.is_object()) << out;
    EXPECT_EQ(r["presses"], 0);
    for (int lane = 0; lane < 4; ++lane) EXPECT_GT(r["lanePresses"][lane].get<int>(), 0) << "lane " << lane;
    // Presses that find no note are misses: the keys alone lose the battle.
    EXPECT_EQ(r["result"], "lose");
}

}  // namespace
}  // namespace Kestrel::WindowTest
