// A zipped pack of songs dropped on the real program's SDL window under Xvfb: every song in it
// is imported into My Songs while the game runs, and one of them is then played in the window
// and won by the perfect bot. The drop comes through SDL's own queue (--drop pushes the event a
// desktop sends), since Xvfb has no file manager to drag from. Pictures of My Songs after the
// drop, with "cedar" typed into its search, are kept in the build directory (window-shots/).
#include <gtest/gtest.h>

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/game/content/import/HandWrittenSong.h"
#include "tests/scenario/window/WindowRun.h"

namespace {

namespace fs = std::filesystem;
using namespace Kestrel::WindowTest;

const fs::path kShots = fs::path(KESTREL_BINARY_DIR) / "window-shots";

class WindowSongDrop : public WindowScenario {};

TEST_F(WindowSongDrop, APackDroppedOnTheWindowJoinsMySongsAndPlaysThere) {
    Prepare({"xvfb-run", "xdotool"});
    if (HasFatalFailure() || IsSkipped()) return;
    fs::create_directories(kShots);
    // The pack: three songs in one zip.
    const fs::path pack = dir / "pack";
    const char* titles[] = {"Amber Road", "Birch Lane", "Cedar Night"};
    for (const char* title : titles) Kestrel::Testing::WriteStepSong(pack / title, title);
    int error = 0;
    zip_t* zip = zip_open((dir / "Pack.zip").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const char* title : titles)
        for (const char* file : {"chart.sm", "music.wav"}) {
            const std::string name = std::string("Pack/") + title + "/" + file;
            zip_source_t* source = zip_source_file(zip, (pack / title / file).c_str(), 0, -1);
            ASSERT_GE(zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << name;
        }
    ASSERT_EQ(zip_close(zip), 0);
    // No start advertisement over the lobby: this is about the drop.
    const fs::path settings = dir / "settings.json";
    std::ofstream(settings) << R"({"appOpen": {"units": [{"unitId": "none", "fillRate": 0}]}})";
    const std::string shot = (kShots / "song-drop-my-songs.png").string();
    const WindowRun dropped =
        RunInWindow(dir,
                    "--trace --seconds 300 --settings '" + settings.string() + "' --drop '" +
                        (dir / "Pack.zip").string() + "'",
                    "wait_for '\"screen\":\"lobby\"' 200\n"
                    "i=0; until grep -q 'songs imported from' '" +
                        (dir / "result.json").string() +
                        "' || [ $i -gt 600 ]; do sleep 0.1; i=$((i+1)); done\n"
                        "sleep 1; xdotool type --window \"$(win)\" --delay 80 cedar; sleep 1\n"
                        "import -window root '" +
                        shot + "' 2>/dev/null\nkill $pid\n");
    const std::string out = ReadFile(dir / "result.json");
    EXPECT_NE(out.find("3 of 3 songs imported from " + (dir / "Pack.zip").string()), std::string::npos)
        << out << dropped.log;
    for (const char* folder : {"amber_road", "birch_lane", "cedar_night"})
        EXPECT_TRUE(fs::exists(dir / "data" / "songs" / folder / "song.json")) << folder;

    // Played in the window from the library the drop made.
    const WindowRun played = RunInWindow(dir, "--play 'Cedar Night' --difficulty HARD --bot perfect", "");
    ASSERT_TRUE(played.result.is_object()) << played.log;
    EXPECT_EQ(played.result["result"], "win");
    EXPECT_EQ(played.result["notes"]["perfect"], 12);
}

}  // namespace
