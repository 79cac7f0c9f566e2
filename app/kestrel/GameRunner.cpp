/*
 * Carries out what the parsed options ask for and returns the process's exit code. Run resolves
 * the data and content directories into members that the later steps share, and answers the short
 * requests (stored keys, import, song list) on the way. Whatever is left plays the game: it takes
 * the lock on the data directory first, then goes to a battle, a headless run or the window. In
 * the checks made here, 2 mostly stands for a flag value that cannot be used and 1 for a run that
 * failed.
 */
#include "app/kestrel/GameRunner.h"

#include "engine/render/CanvasShape.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "app/kestrel/AssetLocator.h"
#include "app/kestrel/BattleRunner.h"
#include "app/kestrel/ImportCommand.h"
#include "app/kestrel/PrefsDump.h"
#include "app/kestrel/SongListing.h"
#include "app/kestrel/StartupTimings.h"
#include "app/kestrel/WindowGame.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFileWriter.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputSource.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/InstanceLock.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Vibration.h"
#include "engine/platform/WallClock.h"
#include "engine/render/CanvasShape.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Window.h"
#include "engine/storage/DateText.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "game/content/import/OwnSongLibrary.h"
#include "game/flow/GameSession.h"
#include "game/services/HouseAdPresenter.h"
#include "game/services/PresenterPair.h"
#include "game/util/Random.h"
#include "sdk/SdkServices.h"
#include "sdk/ads/HeadlessAdPresenter.h"

namespace Kestrel::App {
namespace {
// Why a file named on the command line cannot be written, found before the run rather than
// after it; nullopt when it can. Nothing is left behind by the check.
std::optional<std::string> CannotWrite(const std::string& file) {
    std::error_code ec;
    // Has to be asked before the open below, which creates a missing file.
    const bool existed = std::filesystem::exists(file, ec);
    // Opened for appending and without truncation, so a file already there keeps its contents.
    // O_CREAT makes the check cover a new file in a directory that takes no writes.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    // errno is read at once, before another call can change it.
    if (fd < 0) return std::string(std::strerror(errno));
    ::close(fd);
    // Removes only a file that the check itself made.
    if (!existed) std::filesystem::remove(file, ec);
    return std::nullopt;
}

// Output flags that name a file the run cannot write: one line each on stderr.
bool OutputsWritable(const Options& options) {
    // Goes on after a bad file, so that the user sees every unwritable one in a single run.
    bool ok = true;
    auto check = [&](const char* flag, const std::string& file) {
        if (file.empty()) return;
        if (auto why = CannotWrite(file)) {
            std::fprintf(stderr, "kestrel: %s %s: cannot be written (%s)\n", flag, file.c_str(),
                         why->c_str());
            ok = false;
        }
    };
    for (const Screenshot& shot : options.screenshots) check("--screenshot", shot.file);
    check("--audio-out", options.audioOut);
    return ok;
}

// A run asked to keep its sound fails when the file could not be written whole (a full disk);
// the audio names the file and the reason.
int FailedIfSoundLost(int code) {
    // A code other than 0 passes through unchanged. The run is the argument of this call, so it
    // has ended before the failed files are counted.
    return code == 0 && Engine::WavFileWriter::FailedFiles() > 0 ? 1 : code;
}
}  // namespace

GameRunner::GameRunner(Options options, const char* argv0) : options_(std::move(options)), argv0_(argv0) {}

int GameRunner::Run() {
    // Comes first so that --log already covers the search for the data directory, whose error
    // message points to it.
    Engine::Log::SetEnabled(options_.log);
    if (!OutputsWritable(options_)) return 2;
    auto dir = Engine::DataDirectory::Data(options_.dataDir);
    if (!dir) {
        std::fprintf(stderr, "kestrel: no usable data directory (run with --log to see why)\n");
        return 1;
    }
    dataDir_ = *dir;
    // Handled before the content directory is looked for, so the keys can be shown without one. It
    // takes no lock either.
    if (options_.dumpPrefs) {
        Engine::SqliteKeyValueStore store(Engine::SqliteKeyValueStore::InDirectory(dataDir_));
        // A save that cannot be opened would dump as an empty store: the player's data is shown or
        // the run fails, never an empty success.
        if (!store.IsPersistent()) {
            std::fprintf(stderr, "kestrel: --dump-prefs: %s cannot be read; nothing to show\n",
                         Engine::Printable(store.File().string()).c_str());
            return 1;
        }
        std::printf("%s\n", DumpPrefs(store).c_str());
        return 0;
    }
    auto assets = LocateAssets(options_.assetsDir, argv0_);
    if (!assets) {
        std::fprintf(stderr, "kestrel: no content directory found; pass --assets DIR\n");
        return 1;
    }
    // A directory was found but holds no catalogue. It is refused here, before an import, a
    // listing or a game relies on it.
    if (!HasCatalogue(*assets)) {
        std::fprintf(stderr, "kestrel: --assets %s: not a content directory (no catalogue.json in it)\n",
                     assets->c_str());
        return 2;
    }
    assetsDir_ = *assets;
    // An import only adds a folder that the next start-up reads, so it needs no lock on the save.
    if (!options_.importPath.empty()) return ImportSong(options_.importPath, assetsDir_, dataDir_);
    if (options_.listSongs) {
        int problems = 0;
        // ListSongs reports its problems through the last argument, so the exit code is worked out
        // only after this statement.
        std::fputs(ListSongs(assetsDir_, dataDir_ / Import::OwnSongLibrary::FOLDER, problems).c_str(),
                   stdout);
        return problems == 0 ? 0 : 1;
    }
    // Everything below plays on the save, so the lock has to be held before a session or battle is
    // made.
    if (!LockDataDirectory()) return 1;
    // The seed and the canvas height are set before any session or battle exists, so its
    // construction already sees them.
    if (options_.seed) Kestrel::Random::Seed(*options_.seed);
    if (options_.canvasHeight) Engine::SetCanvasHeight(*options_.canvasHeight);
    if (!options_.battle.song.empty() || !options_.battle.replayFile.empty())
        return FailedIfSoundLost(RunBattle());
    return FailedIfSoundLost(options_.headless ? RunHeadless() : RunWindow());
}

// A window refuses a data directory another game is using (the player sees the other one); a
// headless run or battle waits for it, so scripted runs on one save follow each other.
bool GameRunner::LockDataDirectory() {
    // Tries without waiting first, so that a message can say who holds the directory before
    // Acquire blocks.
    auto attempt = Engine::InstanceLock::TryAcquire(dataDir_);
    if (attempt.outcome == Engine::InstanceLock::Outcome::Busy) {
        // The process is named only when its number is known; 0 or less leaves that part out.
        const std::string holder =
            attempt.holder > 0 ? " (process " + std::to_string(attempt.holder) + ")" : "";
        const bool wait =
            options_.headless || !options_.battle.song.empty() || !options_.battle.replayFile.empty();
        if (!wait) {
            std::fprintf(stderr,
                         "kestrel: %s is in use by another Kestrel%s; close it first, or pass --data-dir\n",
                         dataDir_.c_str(), holder.c_str());
            return false;
        }
        std::fprintf(stderr, "kestrel: %s is in use by another Kestrel%s; waiting for it to finish\n",
                     dataDir_.c_str(), holder.c_str());
        // Replaces the first attempt, so the check below judges the wait's outcome as well as an
        // error from the first try.
        attempt = Engine::InstanceLock::Acquire(dataDir_);
    }
    if (attempt.outcome != Engine::InstanceLock::Outcome::Acquired) {
        std::fprintf(stderr, "kestrel: cannot lock the data directory: %s\n", attempt.error.c_str());
        return false;
    }
    // attempt ends with this function; the member keeps the lock for as long as the runner lives.
    lock_ = std::move(attempt.lock);
    return true;
}

// One battle with a bot, headless or in the window; the result is one JSON line on stdout.
int GameRunner::RunBattle() {
    // Set before the battle is made. With a bad --now the run ends here and no JSON line is
    // printed.
    if (!ApplyNow()) return 2;
    // Works on a copy: the battle's own flags stay as parsed, and the run's shared settings are
    // filled in below.
    BattleOptions battle = options_.battle;
    battle.assetsDir = assetsDir_;
    battle.dataDir = dataDir_;
    battle.audioOut = options_.audioOut;
    battle.settingsFile = options_.settingsFile;
    battle.keysFile = KeysFile();
    battle.audioBufferFrames = options_.audioBufferFrames;
    battle.window = !options_.headless;
    // Without --seed a battle gets seed 1, so repeated runs start from the same one.
    battle.seed = options_.seed.value_or(1);
    for (const Screenshot& shot : options_.screenshots)
        battle.screenshots.push_back({shot.file, shot.atSeconds});
    const BattleResult result = BattleRunner(battle).Run();
    // Printed for a failed battle too, so a script can read the result whatever the exit code.
    std::printf("%s\n", result.ToJson().c_str());
    if (!battle.replayFile.empty() && result.result == "error")
        std::fprintf(stderr, "kestrel: --replay: %s\n", Engine::Printable(result.error).c_str());
    // A battle whose gold and scores did not reach the save is not a success either.
    return result.result == "error" || !result.saved ? 1 : 0;
}

// With no default file the path is empty; the battle, the headless run and the window all take it
// from here.
std::filesystem::path GameRunner::KeysFile() {
    return Engine::LaneKeyBindings::DefaultFile().value_or(std::filesystem::path());
}

// True also when no --now was given: the clock is then left alone and the caller goes on.
bool GameRunner::ApplyNow() {
    if (options_.now.empty()) return true;
    auto now = Engine::DateText::Parse(options_.now, Engine::DateTimeKind::Utc);
    if (!now) {
        std::fprintf(stderr, "kestrel: --now '%s' is not a time (e.g. 2026-12-24T00:00:05Z)\n",
                     options_.now.c_str());
        return false;
    }
    Engine::WallClock::Set(*now);
    return true;
}

// Steps the session frame by frame until the time is up, the game quits or, with --until-lobby,
// the lobby shows. Problems with taps and screenshots are counted rather than ending the run, so
// one run reports them all and returns 1.
int GameRunner::RunHeadless() {
    // Made before the session, so that building it falls before the "session" mark.
    StartupTimings timings;
    auto shots = options_.screenshots;
    // The loop walks the shots with a single index, which works only in order of time; the flags
    // may come in any order.
    std::sort(shots.begin(), shots.end(), [](auto& a, auto& b) { return a.atSeconds < b.atSeconds; });
    Scenes::SessionOptions so;
    so.assetsDir = assetsDir_;
    so.dataDir = dataDir_;
    so.headless = true;
    so.offscreenRenderer = !shots.empty();
    so.audioOut = options_.audioOut;
    so.settingsFile = options_.settingsFile;
    so.keysFile = KeysFile();
    so.audioBufferFrames = options_.audioBufferFrames;
    so.developmentControls = options_.developmentControls;
    auto session = std::make_unique<Scenes::GameSession>(so);
    if (!shots.empty() && !session->renderer()) {
        std::fprintf(stderr, "kestrel: cannot make the offscreen renderer for screenshots\n");
        return 1;
    }
    // Stands before Start, so the session starts on the chosen time.
    if (!ApplyNow()) return 2;
    if (session->renderer()) {
        // Screenshots show the advertisements a player would see; the headless presenter still closes them.
        auto& services = CorvidTeam::Sdk::SdkServices::Instance();
        services.SetAdPresenter(std::make_shared<PresenterPair>(
            std::make_shared<HouseAdPresenter>(), std::make_shared<CorvidTeam::Sdk::HeadlessAdPresenter>()));
    }
    session->Start();
    timings.Mark("session");

    // --seconds wins over both defaults. At 1/60 s a frame, 60 s are 3600 frames and 10 s are 600.
    const double seconds = options_.seconds.value_or(options_.untilLobby ? 60.0 : 10.0);
    // Used only to foresee the clock after the coming frame, so it must equal the step the
    // headless session takes.
    const double step = 1.0 / 60.0;
    size_t next = 0;
    int failures = 0;
    bool lobbyShown = false;
    Engine::Renderer* renderer = session->renderer();
    auto clicks = options_.clicks;
    // Stable, so entries with the same time keep their order on the command line: a tap on a
    // search field and the text for it can both be set to 2 s.
    std::stable_sort(clicks.begin(), clicks.end(),
                     [](auto& a, auto& b) { return a.atSeconds < b.atSeconds; });
    size_t nextClick = 0;
    // The small margin absorbs rounding: many steps of 1/60 may add up to just under the limit,
    // and a whole extra frame would run.
    while (!session->app().QuitRequested() && Engine::Time::unscaledTimeAsDouble() < seconds - 1e-9) {
        // A click due now is a tap (down and up over two frames), as a player's finger.
        if (nextClick < clicks.size() &&
            Engine::Time::unscaledTimeAsDouble() >= clicks[nextClick].atSeconds - 1e-9) {
            // For typed text, path holds the text itself and no object is looked up.
            if (clicks[nextClick].typed) {
                session->input().TextEntered(clicks[nextClick].path);
            } else if (!session->Click(clicks[nextClick].path)) {
                std::fprintf(stderr, "kestrel: --click %s at %.2f s: no such active object\n",
                             Engine::Printable(clicks[nextClick].path).c_str(), clicks[nextClick].atSeconds);
                ++failures;
            }
            // Moves on after a failed tap as well, so it is reported once and not tried again.
            ++nextClick;
            // Goes back to the loop's head before the next frame, so further entries already due
            // are handled first.
            continue;
        }
        // A screenshot is taken of the first frame whose clock reaches its time.
        const bool capture = next < shots.size() &&
                             Engine::Time::unscaledTimeAsDouble() + step >= shots[next].atSeconds - 1e-9;
        // Drawing has to be on before the frame runs, hence the look ahead. For a shot at 0.05 s,
        // a clock at 0.0333 plus 0.0167 reaches it, so the coming frame is drawn and then saved.
        if (capture) renderer->SetDrawingEnabled(true);
        // Real time, not the simulated clock: this measures what a frame costs the machine.
        const auto frameStart = std::chrono::steady_clock::now();
        session->RunFrame();
        timings.Frame(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count());
        if (!lobbyShown && session->LobbyShown()) {
            lobbyShown = true;
            timings.LobbyShown(Engine::Time::unscaledTimeAsDouble());
            if (options_.untilLobby) break;
        }
        if (!capture) continue;
        // One frame can serve several shots: 1.005 and 1.01 s are both first reached by the frame
        // at 1.0167 s.
        while (next < shots.size() && Engine::Time::unscaledTimeAsDouble() >= shots[next].atSeconds - 1e-9) {
            if (!renderer->SaveScreenshot(shots[next].file)) ++failures;
            ++next;
        }
        renderer->SetDrawingEnabled(false);
    }
    // Taken while the session still exists, for the messages about what was never reached.
    const double ended = Engine::Time::unscaledTimeAsDouble();
    // Each shot left over is one failure; the same holds for the taps and texts below.
    for (; next < shots.size(); ++next, ++failures)
        std::fputs(
            CommandLine::NotReached("--screenshot", shots[next].file, shots[next].atSeconds, ended).c_str(),
            stderr);
    for (; nextClick < clicks.size(); ++nextClick, ++failures)
        std::fputs(CommandLine::NotReached(clicks[nextClick].typed ? "--type" : "--click",
                                           clicks[nextClick].path, clicks[nextClick].atSeconds, ended)
                       .c_str(),
                   stderr);
    if (options_.untilLobby && !lobbyShown) {
        std::fprintf(stderr, "kestrel: --until-lobby: the lobby was not up after %.2f simulated seconds\n",
                     Engine::Time::unscaledTimeAsDouble());
        ++failures;
    }
    timings.SetDecodeWaits(Engine::AudioClip::BlockingWaits());
    // Destroyed here rather than at the return, so the "teardown" mark covers it and the caller
    // counts lost sound files after it. renderer points into the session and must not be used from
    // here on.
    session.reset();
    timings.Mark("teardown");
    if (options_.timings) std::fprintf(stderr, "%s\n", timings.ToJson().c_str());
    return failures == 0 ? 0 : 1;
}

// Fills in the same session settings as RunHeadless but leaves headless and offscreenRenderer at
// their defaults.
int GameRunner::RunWindow() {
    Scenes::SessionOptions so;
    so.assetsDir = assetsDir_;
    so.dataDir = dataDir_;
    so.audioOut = options_.audioOut;
    so.settingsFile = options_.settingsFile;
    so.keysFile = KeysFile();
    so.audioBufferFrames = options_.audioBufferFrames;
    so.developmentControls = options_.developmentControls;
    auto game = WindowGame::Open(std::move(so), options_.screenshots, options_.seconds);
    if (!game) return 1;
    // The clock, the trace and the drops are all set up before Start, so they hold from the first
    // frame.
    if (!ApplyNow()) return 2;
    if (options_.trace) game->TraceScreen();
    game->DropOnceLobbyShows(options_.drops);
    game->Start();
    // The main loop takes ownership of the game, so game is empty after this; its result becomes
    // the exit code.
    return Engine::MainLoop::Run(std::move(game));
}

}  // namespace Kestrel::App
