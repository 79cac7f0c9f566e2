#pragma once
// The game's command-line flags.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/kestrel/BattleRunner.h"

namespace Kestrel::App {

struct Screenshot {
    std::string file;
    double atSeconds = 0;
};

// A tap on an object by its path ("Lobby/SongsManager/Tabs/..."), at a simulated time.
struct Click {
    std::string path;  // of the object tapped; for --type, the text typed
    double atSeconds = 0;
    bool typed = false;  // --type: text typed on the keyboard, as the window's text input gives it
};

struct Options {
    static constexpr double MAX_SECONDS = 24 * 3600.0;

    bool help = false;
    bool headless = false;
    std::optional<double> seconds;  // simulated run length (headless)
    bool untilLobby = false;        // a headless run ends once the lobby takes taps
    bool timings = false;           // a headless run's start-up steps, timed, on stderr
    std::string dataDir;
    std::string assetsDir;
    std::string settingsFile;
    std::string audioOut;
    std::optional<int> audioBufferFrames;  // --audio-buffer
    std::string now;                       // ISO UTC time the wall clock starts at
    bool log = false;
    bool trace = false;  // what is on screen, as JSON lines on stderr (window)
    bool dumpPrefs = false;
    bool listSongs = false;
    std::string importPath;  // --import: a song folder to convert into the data directory's songs/
    std::optional<uint64_t> seed;
    std::vector<Screenshot> screenshots;
    std::vector<Click> clicks;
    std::vector<std::string> drops;    // --drop: dropped on the window once the lobby is up
    std::optional<int> canvasHeight;   // --canvas-height (headless; a window takes its own shape)
    bool developmentControls = false;  // debug controls such as the lobby's gold hack
    BattleOptions battle;              // --play and its flags
};

class CommandLine {
public:
    struct Result {
        bool ok = true;
        std::string message;
    };
    Result Parse(int argc, char** argv);
    const Options& options() const { return options_; }
    static std::string Usage();
    // The line for a --screenshot or --click timed after the run ended: a moment the run never
    // reached is an error the user must see, not a file or tap quietly missing.
    static std::string NotReached(std::string_view flag, std::string_view what, double atSeconds,
                                  double endedSeconds);

private:
    Options options_;
};

}  // namespace Kestrel::App
