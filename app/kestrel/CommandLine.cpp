/*
 * Turns the command line into Options and words the messages around it. Parse walks the arguments
 * once from left to right, stores each value in options_ as it goes, and stops at the first bad
 * one. Flags it has no branch for are offered to BattleOptions::TryParse before they count as
 * unknown. Which flags may go together is checked only after the walk, so those checks see the
 * whole command line. Nothing is printed here: an error goes back to the caller as a finished line
 * in Result.
 */
#include "app/kestrel/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/audio/AudioSettings.h"
#include "engine/core/Printable.h"
#include "engine/render/CanvasShape.h"

namespace Kestrel::App {
namespace {
// A time on the simulated clock: a finite number of seconds from 0 to a day (longer runs, or
// "inf", would never end).
bool ParseSeconds(std::string_view text, double& out) {
    // strtod on an empty text converts nothing and leaves end at the terminator, so the test at
    // the bottom would take it for 0.
    if (text.empty()) return false;
    char* end = nullptr;
    // strtod reads up to a NUL, which a string_view does not promise; the copy supplies one.
    std::string copy(text);
    out = std::strtod(copy.c_str(), &end);
    // end must stand on the terminator, so "5s" fails although strtod read 5 from it. "inf", "nan"
    // and an overflowing "1e400" fail isfinite, while 86400 is the largest value let through. out
    // may have been written even when this returns false, so callers parse into a local.
    return end && *end == '\0' && std::isfinite(out) && out >= 0 && out <= Options::MAX_SECONDS;
}

// Takes decimal digits only: from_chars skips no spaces and accepts no sign for an unsigned type,
// so "-1" fails instead of wrapping to a huge number. "12x" fails because the end is not reached,
// and a number beyond 64 bits comes back as an error.
bool ParseWhole(std::string_view text, uint64_t& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}
}  // namespace

// The ranges and defaults in this text are typed by hand, so a change to the constants behind them
// has to be repeated here. The battle flags come last, from the class that parses them.
std::string CommandLine::Usage() {
    return "usage: kestrel [options]\n"
           "  --help                 show this help\n"
           "  --headless             run without a window, on a fixed 1/60 s step\n"
           "  --seconds S            stop after S simulated seconds (headless)\n"
           "  --until-lobby          stop as soon as the lobby is up and takes taps (headless; --seconds\n"
           "                         then caps the wait, 60 by default, and a lobby that never comes fails)\n"
           "  --timings              print how long the start-up's steps took, as JSON on stderr (headless;\n"
           "                         scripts/startup-time.py runs it)\n"
           "  --screenshot FILE      write the canvas as PNG (repeatable, with --at)\n"
           "  --click PATH           tap the active object at PATH, e.g. a category tab, named after its\n"
           "                         category: \"Lobby/SongsManager/Tabs/Content/Neon Nights\"\n"
           "                         (repeatable, with --at; headless)\n"
           "  --type TEXT            type TEXT on the keyboard (repeatable, with --at; headless), e.g.\n"
           "                         into My Songs' search\n"
           "  --at SECONDS           simulated time of the preceding --screenshot, --click or --type\n"
           "  --canvas-height H      a headless canvas H units tall, 1920 (9:16, the default) to 2520\n"
           "                         (9:21), as a taller phone has it (the width stays 1080)\n"
           "  --dev                  show the development controls (the lobby's +10K gold button)\n"
           "  --data-dir DIR         where saves live (default $XDG_DATA_HOME/kestrel)\n"
           "  --assets DIR           the content directory\n"
           "  --settings FILE        service settings (JSON)\n"
           "  --audio-out FILE.wav   write what the mixer played (headless)\n"
           "  --audio-buffer FRAMES  the sound card's buffer, 256..2048 (default 512, or the saved\n"
           "                         AudioBufferFrames): larger for a machine whose sound crackles\n"
           "  --now ISO-TIME         start the wall clock at this UTC time (e.g. 2026-12-24T00:00:05Z)\n"
           "  --seed N               seed the game's random numbers (repeatable runs)\n"
           "  --dump-prefs           print every stored key with its kind and value as JSON\n"
           "  --list-songs           print the song catalogue\n"
           "  --import PATH          convert the song folder PATH (a .sm/.ssc step chart, 4-key .osu mania\n"
           "                         charts or song.json, beside its OGG/WAV/FLAC/MP3) into the data\n"
           "                         directory's songs/, where My Songs finds it; also a pack of song\n"
           "                         folders, or an archive of either (.osz, .zip)\n"
           "  --drop PATH            in the window, drop PATH (as --import takes) on the game once the\n"
           "                         lobby is up, as a person drags it there (repeatable)\n"
           "  --log                  turn the engine log on (development)\n"
           "  --trace                in the window, what is on screen as JSON lines on stderr\n"
           "                         (for scripts that play the window; a --play battle always traces)\n" +
           std::string(BattleOptions::Usage());
}

std::string CommandLine::NotReached(std::string_view flag, std::string_view what, double atSeconds,
                                    double endedSeconds) {
    // The buffer takes only the fixed words and the two times, as in " at 12.00 s: the run ended
    // at 10.00 s, before it". The user's text, which can be of any length, is joined on as a
    // string below.
    char line[160];
    std::snprintf(line, sizeof line, " at %.2f s: the run ended at %.2f s, before it", atSeconds,
                  endedSeconds);
    return "kestrel: " + std::string(flag) + " " + Engine::Printable(what) + line + "\n";
}

// Writes straight into options_, so after a failed Result they hold whatever came before the bad
// argument and should not be run. Repeatable flags append to their lists.
CommandLine::Result CommandLine::Parse(int argc, char** argv) {
    auto fail = [](std::string message) { return Result{false, "kestrel: " + message + "\n"}; };
    // What the next --at times: the last --screenshot or --click.
    enum class Timed { None, Screenshot, Click } lastTimed = Timed::None;
    std::string practiceFlag;  // the last flag that only a practice run takes
    // Remembers that --fps was typed at all, which the check after the loop asks about, not its
    // value.
    bool frameRateGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the next argument as the flag's value and moves i past it, so the loop does not
        // read it as a flag too. False means that the command line ended. The value is taken as it
        // stands, so --type can type a text that begins with dashes.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            options_.help = true;
        } else if (arg == "--headless") {
            options_.headless = true;
        } else if (arg == "--log") {
            options_.log = true;
        } else if (arg == "--trace") {
            options_.trace = true;
        } else if (arg == "--until-lobby") {
            options_.untilLobby = true;
        } else if (arg == "--timings") {
            options_.timings = true;
        } else if (arg == "--dump-prefs") {
            options_.dumpPrefs = true;
        } else if (arg == "--list-songs") {
            options_.listSongs = true;
        } else if (arg == "--import") {
            // An empty path is refused because GameRunner reads an empty importPath as no import
            // asked for.
            if (!value(options_.importPath) || options_.importPath.empty())
                return fail("--import needs a song folder");
        } else if (arg == "--seed") {
            uint64_t s = 0;
            if (!value(text) || !ParseWhole(text, s)) return fail("--seed needs a whole number");
            // Stored as an optional, so --seed 0 is a real seed and differs from no seed given.
            options_.seed = s;
        } else if (arg == "--seconds") {
            double s;
            if (!value(text) || !ParseSeconds(text, s))
                return fail("--seconds needs a number of seconds from 0 to " +
                            std::to_string(int(Options::MAX_SECONDS)));
            options_.seconds = s;
        } else if (arg == "--screenshot") {
            if (!value(text)) return fail("--screenshot needs a file");
            // The time stays 0 unless an --at follows, so a screenshot without one is due from the
            // start.
            options_.screenshots.push_back({text, 0});
            lastTimed = Timed::Screenshot;
        } else if (arg == "--click") {
            if (!value(text) || text.empty()) return fail("--click needs an object path");
            options_.clicks.push_back({text, 0});
            lastTimed = Timed::Click;
        } else if (arg == "--type") {
            if (!value(text) || text.empty()) return fail("--type needs the text to type");
            // Typed text shares the list with the taps, marked by the last field, so both are
            // played in one order of time. That is also why lastTimed becomes Click here: --at has
            // to write into clicks.
            options_.clicks.push_back({text, 0, true});
            lastTimed = Timed::Click;
        } else if (arg == "--drop") {
            if (!value(text) || text.empty()) return fail("--drop needs a song folder or archive");
            options_.drops.push_back(text);
        } else if (arg == "--at") {
            double s;
            if (!value(text) || !ParseSeconds(text, s))
                return fail("--at needs a number of seconds from 0 to " +
                            std::to_string(int(Options::MAX_SECONDS)));
            // This also keeps back() below from being called on an empty list. An --at times just
            // the latest entry: in "--screenshot a.png --click P --at 3" the click gets 3 and the
            // screenshot stays at 0.
            if (lastTimed == Timed::None) return fail("--at must follow --screenshot, --click or --type");
            (lastTimed == Timed::Click ? options_.clicks.back().atSeconds
                                       : options_.screenshots.back().atSeconds) = s;
        } else if (arg == "--canvas-height") {
            uint64_t height = 0;
            // The range is checked on the 64-bit value before it is narrowed to int, so an
            // enormous number cannot wrap into the range. The message spells out the limits and
            // must follow the constants.
            if (!value(text) || !ParseWhole(text, height) || height < uint64_t(Engine::CANVAS_HEIGHT) ||
                height > uint64_t(Engine::CANVAS_MAX_HEIGHT))
                return fail("--canvas-height needs a whole number of units from 1920 to 2520");
            options_.canvasHeight = int(height);
        } else if (arg == "--dev") {
            options_.developmentControls = true;
        } else if (arg == "--data-dir") {
            if (!value(options_.dataDir)) return fail("--data-dir needs a directory");
        } else if (arg == "--assets") {
            if (!value(options_.assetsDir)) return fail("--assets needs a directory");
        } else if (arg == "--settings") {
            if (!value(options_.settingsFile)) return fail("--settings needs a file");
        } else if (arg == "--audio-out") {
            if (!value(options_.audioOut)) return fail("--audio-out needs a file");
        } else if (arg == "--audio-buffer") {
            uint64_t frames = 0;
            // Checked before narrowing here as well: 4294967552 is 2^32 + 256 and could pass for
            // 256 as an int.
            if (!value(text) || !ParseWhole(text, frames) ||
                frames < uint64_t(Engine::AudioSettings::MIN_BUFFER_FRAMES) ||
                frames > uint64_t(Engine::AudioSettings::MAX_BUFFER_FRAMES))
                return fail("--audio-buffer needs a whole number of frames from 256 to 2048");
            options_.audioBufferFrames = int(frames);
        } else if (arg == "--now") {
            // Only stored here; GameRunner::ApplyNow finds out whether the text is a time.
            if (!value(options_.now)) return fail("--now needs a time");
        } else if (std::string error; BattleOptions::TryParse(argc, argv, i, options_.battle, error)) {
            // TryParse returning true means that the flag is one of its own, not that its value
            // was good; a bad value shows as a non-empty error.
            if (!error.empty()) return fail(error);
            // arg was taken before TryParse ran, so it still names the flag and not its value.
            if (arg == "--rate" || arg == "--section" || arg == "--misses-lose") practiceFlag = arg;
            if (arg == "--fps") frameRateGiven = true;
        } else {
            return fail("unknown argument '" + std::string(arg) + "'");
        }
    }
    // Either flag makes the run a battle; a replay brings its own song, so song stays empty then.
    const bool battle = !options_.battle.song.empty() || !options_.battle.replayFile.empty();
    if (!options_.drops.empty() && options_.headless)
        return fail("--drop is for the window; --import imports without one");
    // With both flags given, the message names --until-lobby.
    if ((options_.untilLobby || options_.timings) && (!options_.headless || battle))
        return fail(std::string(options_.untilLobby ? "--until-lobby" : "--timings") +
                    " times a headless start-up to the lobby; it needs --headless and no --play or --replay");
    // A headless battle steps a fixed 1/60 s; a frame rate would be silently ignored there.
    if (frameRateGiven && (options_.headless || !battle))
        return fail(
            "--fps sets the frame rate of a battle in the window: it needs --play or --replay, without "
            "--headless");
    if (!options_.battle.replayFile.empty() && !options_.battle.song.empty())
        return fail("--replay plays the song of its file; it cannot go with --play");
    // A practice flag alone would be dropped and a rewarded battle played in its place.
    if (!practiceFlag.empty() && !options_.battle.practice)
        return fail(practiceFlag + " sets up a practice run; it needs --practice");
    // --replay with --practice ends here too, since a replay leaves song empty.
    if (options_.battle.practice && options_.battle.song.empty())
        return fail("--practice needs the song to practise: --play SONG --practice");
    // A default Result is ok with no message.
    return {};
}

}  // namespace Kestrel::App
