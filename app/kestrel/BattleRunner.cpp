/*
 * Drives a whole game session from start-up to one battle, replay or practice run and back to the
 * lobby, and gathers the outcome in a BattleResult. Command-line flags become BattleOptions, Run
 * acts on them, and ToJson turns the result into text. Inside Run, control is a chain of waits:
 * runUntil calls frame until a condition on the game's singletons holds, and everything else, the
 * bot, the advertisement closer and the game itself, moves forward during those frames. The
 * lambdas of Run share its locals by reference, above all the result being filled and the flag
 * that says a result screen is being looked at. Declaration order matters there, because the
 * helpers hold references to the session and must be destroyed before it.
 */
#include "app/kestrel/BattleRunner.h"

#include <SDL.h>

#include <fmt/format.h>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/kestrel/BotPlayer.h"
#include "app/kestrel/ScreenTrace.h"
#include "app/kestrel/WindowEventPump.h"
#include "app/kestrel/WindowPace.h"
#include "app/kestrel/WindowSizeSetting.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputSource.h"
#include "engine/platform/FrameSchedule.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/content/DatabaseManager.h"
#include "game/content/GameConfig.h"
#include "game/core/BattleInProgress.h"
#include "game/core/ui/PopupDialogCanvas.h"
#include "game/core/ui/PopupRateGame.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSession.h"
#include "game/gameplay/ButtonPress.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/SpawnNoteManager.h"
#include "game/gameplay/UIFirstBattleGuide.h"
#include "game/gameplay/UIGameplayManager.h"
#include "game/gameplay/practice/PracticeSections.h"
#include "game/gameplay/replay/ReplayFile.h"
#include "game/gameplay/replay/ReplayViewer.h"
#include "game/player/PlayerDataManager.h"
#include "game/results/ForceBar.h"
#include "game/results/UiLose.h"
#include "game/results/UiWin.h"
#include "game/util/Random.h"

namespace Kestrel::App {

using Database::Difficult;

// True means the flag was recognised, not that it was accepted: a bad value also returns true,
// with `error` set, so the caller has to look at both. On false, neither `i` nor `out` has been
// touched and another parser can try the same argument.
bool BattleOptions::TryParse(int argc, char** argv, int& i, BattleOptions& out, std::string& error) {
    const std::string arg = argv[i];
    // Takes the next argument as it stands, even one that begins with dashes, and leaves `i` on it
    // so that the caller's loop steps past it. When the flag is the last argument, `i` stays where
    // it is and the flag reports its own error.
    auto value = [&](std::string& v) {
        if (i + 1 >= argc) return false;
        v = argv[++i];
        return true;
    };
    if (arg == "--play") {
        if (!value(out.song) || out.song.empty()) error = "--play needs a song id";
        return true;
    }
    if (arg == "--replay") {
        if (!value(out.replayFile) || out.replayFile.empty()) error = "--replay needs a replay file";
        return true;
    }
    if (arg == "--difficulty") {
        // The text is checked here but stored as text; Run parses it again. The same holds for the
        // bot kinds below.
        if (!value(out.difficulty) || !Database::ParseDifficult(out.difficulty))
            error = "--difficulty must be EASY, NORMAL or HARD";
        return true;
    }
    if (arg == "--mashup") {
        out.mashup = true;
        return true;
    }
    if (arg == "--bot-multiply") {
        out.botMultiply = true;
        return true;
    }
    if (arg == "--bot") {
        if (!value(out.bot) || !BotPlayer::Parse(out.bot))
            error = "--bot must be perfect, good, random, idle or mash";
        return true;
    }
    if (arg == "--retry") {
        if (!value(out.retryBot) || !BotPlayer::Parse(out.retryBot))
            error = "--retry must be perfect, good, random, idle or mash";
        return true;
    }
    if (arg == "--fps") {
        std::string text;
        int fps = 0;
        // The number must use up the whole text: "60" passes, while "60.5" stops at the point and
        // is refused. An empty text or a number too big for an int leaves fps at 0, which the
        // range check then refuses.
        const bool read = value(text) && std::from_chars(text.data(), text.data() + text.size(), fps).ptr ==
                                             text.data() + text.size();
        if (!read || fps < MIN_FRAME_RATE || fps > MAX_FRAME_RATE)
            error = "--fps must be a whole number of frames a second from 20 to 240";
        else
            out.frameRate = fps;
        return true;
    }
    if (arg == "--frame-times") {
        std::string file;
        if (!value(file) || file.empty()) error = "--frame-times needs a file";
        out.frameTimesFile = file;
        return true;
    }
    if (arg == "--practice") {
        out.practice = true;
        return true;
    }
    if (arg == "--misses-lose") {
        out.practiceMissesLose = true;
        return true;
    }
    // The whole of the next argument as a number, or nothing.
    auto number = [&]() -> std::optional<double> {
        std::string text;
        char* end = nullptr;
        if (!value(text) || text.empty()) return std::nullopt;
        // strtod stops at the first character it cannot use, so "1.5x" leaves `end` on the x and
        // gives nothing. It does accept "nan" and "inf", which is why the ranges below are written
        // as conditions to meet: a comparison with NaN is false and ends in the error branch.
        const double v = std::strtod(text.c_str(), &end);
        if (!end || *end != '\0') return std::nullopt;
        return v;
    };
    if (arg == "--rate") {
        const auto rate = number();
        if (rate && Zik::PracticeOptions::IsOfferedRate(*rate))
            out.practiceRate = *rate;
        else
            error = "--rate must be 0.5 to 1.5 in steps of 0.05";
        return true;
    }
    if (arg == "--section") {
        const auto n = number();
        // The upper bound keeps the conversion to int in range, and the floor test refuses
        // fractions: 3 passes, 2.5 does not. Whether the song has that many sections is checked in
        // Run, once its chart is loaded.
        if (n && *n >= 1 && *n <= 10000 && *n == std::floor(*n))
            out.practiceSection = int(*n);
        else
            error = "--section needs a section number from 1";
        return true;
    }
    if (arg == "--result-wait") {
        const auto seconds = number();
        if (seconds && *seconds >= 0 && *seconds <= 600)
            out.resultWait = *seconds;
        else
            error = "--result-wait needs seconds (0 to 600)";
        return true;
    }
    return false;
}

// The defaults and ranges in this text are written out by hand. A change to a default in
// BattleOptions, or to MIN_FRAME_RATE and MAX_FRAME_RATE, has to be repeated here, and for the
// frame rate in the error text of TryParse too.
const char* BattleOptions::Usage() {
    return "  --play SONG            play one battle with a bot and print its result as JSON: in the\n"
           "                         window at the real clock, or headless (fast) with --headless\n"
           "  --replay FILE          watch a replay (in the window, or headless with --headless) and print\n"
           "                         its result as --play does; replays are kept in the data directory's "
           "replays/\n"
           "  --difficulty D         EASY, NORMAL (default) or HARD, with --play\n"
           "  --mashup               an \"Everyone Sings it\" battle, with --play\n"
           "  --bot KIND             perfect (default), good, random, idle or mash, with --play\n"
           "  --bot-multiply         after a win, take the multiplied reward (a rewarded advertisement)\n"
           "  --retry KIND           after a loss, tap Retry and play the new battle with bot KIND\n"
           "  --result-wait S        seconds on a result screen before tapping (default 0.5)\n"
           "  --fps N                in the window, run the battle's frames N times a second (20 to 240;\n"
           "                         default 60, the game's own rate), to see that timing does not follow "
           "it\n"
           "  --frame-times FILE     in the window, write each frame's real time in ms while the battle\n"
           "                         runs, one a line (to measure the frame rate)\n"
           "  --practice             a practice run of the --play song: no rewards, records or ads\n"
           "  --rate R               its playback rate, 0.5 to 1.5 in steps of 0.05 (default 1; with\n"
           "                         --practice)\n"
           "  --section N            the section it starts from (default 1; with --practice)\n"
           "  --misses-lose          misses can lose it (by default they cannot; with --practice)\n";
}

std::string BattleResult::ToJson() const {
    // The ordered type keeps the keys in the order they are set below, so the output reads the
    // same way from run to run.
    nlohmann::ordered_json j;
    j["song"] = song;
    j["difficulty"] = difficulty;
    j["mashup"] = mashup;
    j["result"] = result;
    // Left out when empty, as the message is further down, so a reader can test for the key
    // itself.
    if (!error.empty()) j["error"] = error;
    j["score"] = score;
    j["misses"] = misses;
    j["maxScore"] = maxScore;
    j["stars"] = stars;
    j["bestScore"] = bestScore;
    // Without this test, a run that ended before the save was loaded would report a balance of 0
    // before and after.
    if (goldRead) {
        j["goldBefore"] = goldBefore;
        j["goldAfter"] = goldAfter;
    }
    j["presses"] = presses;
    j["lanePresses"] = lanePresses;
    j["mashupChanges"] = mashupChanges;
    j["reward"] = reward;
    j["retried"] = retried;
    j["multiplier"] = multiplier;
    j["fullScreenAds"] = fullScreenAds;
    j["guideSkipped"] = guideSkipped;
    j["notes"] = {{"chart", chartNotes},
                  {"perfect", perfect},
                  {"good", good},
                  {"notBad", notBad},
                  {"missed", missed},
                  {"unplayed", unplayed},
                  {"longestCombo", longestCombo},
                  {"newBest", newBest}};
    j["saved"] = saved;
    if (!message.empty()) j["message"] = message;
    if (practice)
        j["practice"] = {{"section", practiceSection},
                         {"rate", practiceRate},
                         {"missesCanLose", practiceMissesLose},
                         {"musicStart", std::round(practiceMusicStart * 1000.0) / 1000.0}};
    // Rounds to three decimals, so 4.56789 ms is written as 4.568.
    auto ms = [](double v) { return std::round(v * 1000.0) / 1000.0; };
    j["timing"] = {{"notes", timedNotes},        {"meanAbsMs", ms(meanAbsMs)},
                   {"maxAbsMs", ms(maxAbsMs)},   {"meanMs", ms(meanMs)},
                   {"onTimeNotes", onTimeNotes}, {"onTimeMaxAbsMs", ms(onTimeMaxAbsMs)}};
    // Song ids and errors can come from files: every character outside ASCII is escaped, so no
    // control character reaches the terminal, and bytes that are not UTF-8 are replaced.
    return j.dump(-1, ' ', true, nlohmann::ordered_json::error_handler_t::replace);
}

namespace {
// Tries three stars first and goes down, so the first threshold met is the highest one earned; 0
// means none was met. A score of 750 out of 1000 is compared as 0.75. A song with no maximum score
// counts as a rate of 0 instead of dividing by zero.
int StarsFor(int score, int maxScore, Difficult diff) {
    const float rate = maxScore > 0 ? float(score) / float(maxScore) : 0;
    for (int stars = 3; stars >= 1; --stars)
        if (rate >= Utils::GameConfig::GetRateStarByDiff(stars, diff)) return stars;
    return 0;
}

// Anything that is neither EASY nor NORMAL reads the hard score, so a new difficulty would need
// its own branch here.
int BestOf(const PlayerData::PlayerSongData& record, Difficult diff) {
    return diff == Difficult::EASY     ? record.ScoreEasy
           : diff == Difficult::NORMAL ? record.ScoreNormal
                                       : record.ScoreHard;
}

// Why a song cannot be played: not in the catalogue, or left out for the problems that name it.
std::string MissingSong(const std::string& id, const Database::ContentProblems& problems) {
    // The cast matters for names outside ASCII: std::tolower is undefined for a negative char.
    auto lower = [](std::string s) {
        for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    // The search is for the id anywhere in a problem's text, ignoring case, so a short id can also
    // pick up problems of songs whose names contain it. Several matches are joined with "; ".
    const std::string needle = lower(id);
    std::string why;
    for (const Database::ContentProblem& p : problems)
        if (lower(p.ToString()).find(needle) != std::string::npos)
            why += (why.empty() ? "" : "; ") + p.ToString();
    if (why.empty()) return "no song '" + id + "' in the catalogue";
    return "song '" + id + "' was left out of the catalogue: " + why;
}

// Closes the advertisement overlay of the window the way a player does: a tap on its close
// button once the button says the advertisement may go without losing its reward. Headless
// runs have no overlay (the SDK's presenter closes its advertisements by itself). Also counts
// the advertisements that covered the game: while one is up the application is paused.
class AdCloser {
public:
    // The participant captures `this`, so the closer cannot be copied and must be destroyed before
    // the session, which Run ensures by declaring it after the session.
    explicit AdCloser(Scenes::GameSession& session) : session_(session) {
        participant_ = session_.app().AddParticipant(Engine::FramePhase::PlatformEvents, [this] { Step(); });
    }
    ~AdCloser() { session_.app().RemoveParticipant(participant_); }
    AdCloser(const AdCloser&) = delete;
    AdCloser& operator=(const AdCloser&) = delete;
    // Counts the times the application was seen to come out of a pause, not the taps made here, so
    // advertisements that close by themselves in a headless run are counted as well.
    int closed() const { return closed_; }

private:
    // The press and its release must carry the same pointer id to count as one tap.
    static constexpr int POINTER = 790;
    // A tap takes two frames: one step finds the button and presses, the next releases and returns
    // without searching again. The label is compared with "Close" exactly, so while it shows
    // anything else nothing is pressed.
    void Step() {
        const bool paused = session_.app().IsPaused();
        // Compared with the previous frame, so a pause adds one when it ends, however many frames
        // it lasted.
        if (wasPaused_ && !paused) ++closed_;
        wasPaused_ = paused;
        if (pressed_) {
            // Released at the stored point, because the button is not looked up again and may have
            // moved or gone since the press.
            session_.input().PointerUp(POINTER, at_);
            pressed_ = false;
            return;
        }
        Engine::GameObject* button = session_.Find("HouseAd/BtnClose");
        Engine::GameObject* label = session_.Find("HouseAd/BtnClose/Text");
        auto* text = label ? label->GetComponent<Engine::UI::Text>() : nullptr;
        if (!button || !button->rectTransform() || !text || text->text() != "Close") return;
        at_ = button->rectTransform()->WorldRect().Center();
        session_.input().PointerDown(POINTER, at_);
        pressed_ = true;
    }
    Scenes::GameSession& session_;
    int participant_ = -1;
    bool wasPaused_ = false;
    bool pressed_ = false;
    int closed_ = 0;
    Engine::Vector2 at_{};
};
}  // namespace

// Each early return hands back a result marked "error" with a reason. A replay overwrites the
// song, difficulty and mashup in options_, so the runner's own options can differ afterwards from
// those it was given.
BattleResult BattleRunner::Run() {
    BattleResult out;
    // A replay names its battle; its file is read before anything starts.
    std::optional<Zik::Replay> replay;
    if (!options_.replayFile.empty()) {
        // This failure fills the result by hand: no session exists yet, so there is no gold to
        // read and `saved` stays false.
        Zik::ReplayFile::Read read = Zik::ReplayFile::Load(options_.replayFile);
        if (!read.replay) {
            out.result = "error";
            out.error = read.error;
            return out;
        }
        replay = std::move(read.replay);
        options_.song = replay->song;
        options_.difficulty = std::string(Database::DifficultName(replay->difficulty));
        options_.mashup = replay->mashup;
        // A generator that was seeded earlier keeps its seed, and a replay seed of 0 is not
        // applied.
        if (replay->seed != 0 && !Kestrel::Random::IsSeeded()) Kestrel::Random::Seed(replay->seed);
    }
    out.song = options_.song;
    out.difficulty = options_.difficulty;
    out.mashup = options_.mashup;
    // The fallbacks here and on the next line serve callers that fill the options without
    // TryParse, which has already refused unknown names.
    const Difficult diff = Database::ParseDifficult(options_.difficulty).value_or(Difficult::NORMAL);
    const auto kind = BotPlayer::Parse(options_.bot).value_or(BotPlayer::Kind::Perfect);
    // Used for each failure from here on. A starting balance that was already read is kept, so the
    // report still shows what the run changed; otherwise both balances are the present one. It can
    // be called before the session exists, hence the test for a player and the test that a store
    // is installed before asking it about failed writes.
    auto fail = [&](std::string why) {
        out.result = "error";
        out.error = std::move(why);
        // The gold the save holds now, not a zero that reads as gold lost.
        if (Zik::PlayerDataManager* now = Zik::PlayerDataManager::Instance()) {
            if (!out.goldRead) out.goldBefore = now->GetGold();
            out.goldAfter = now->GetGold();
            out.goldRead = true;
        }
        out.saved = Engine::PlayerPrefs::Installed() && !Engine::PlayerPrefs::Store().SaveFailed();
        return out;
    };

    // The window (declared first, so it outlives the session drawn into it).
    std::unique_ptr<Engine::Window> window;
    // The window's size, when the player changed it, is kept for the next window.
    struct KeepSize {
        // Set only once the window exists, so a failed creation remembers nothing. Being declared
        // after the window, this object is destroyed first and can still read the size, on
        // whichever return path Run takes.
        Engine::Window* window = nullptr;
        ~KeepSize() {
            if (window) WindowSizeSetting::Remember(*window);
        }
    } keptSize;
    std::unique_ptr<Engine::Input> windowInput;
    std::unique_ptr<Engine::SdlInputSource> inputSource;
    if (options_.window) {
        std::string why;
        Engine::WindowOptions windowOptions;
        windowOptions.size = WindowSizeSetting::Remembered();
        // A display's refresh would cap a chosen rate above it; the frame schedule keeps the pace.
        windowOptions.vsync = options_.frameRate == 60;
        window = Engine::Window::Create(windowOptions, &why);
        if (!window) {
            why = "cannot open a window: " + why + "; run with --headless to play without one";
            // The reason goes to stderr at once as well as into the result.
            std::fprintf(stderr, "kestrel: %s\n", why.c_str());
            return fail(why);
        }
        windowInput = std::make_unique<Engine::Input>();
        keptSize.window = window.get();
        inputSource = std::make_unique<Engine::SdlInputSource>(*windowInput, *window);
    }

    Scenes::SessionOptions so;
    so.assetsDir = options_.assetsDir;
    so.dataDir = options_.dataDir;
    so.headless = !options_.window;
    // A headless run gets a renderer only when screenshots were asked for, which is why the frame
    // code below tests `renderer` before using it.
    so.offscreenRenderer = !options_.window && !options_.screenshots.empty();
    so.audioOut = options_.audioOut;
    so.settingsFile = options_.settingsFile;
    so.keysFile = options_.keysFile;
    so.audioBufferFrames = options_.audioBufferFrames;
    // With a window, the session draws through the window's renderer and reads the input that the
    // SDL source feeds. A headless run passes null for both.
    Scenes::GameSession session(so, window ? &window->renderer() : nullptr, windowInput.get());
    std::unique_ptr<WindowEventPump> windowEvents;
    std::unique_ptr<ScreenTrace> trace;
    // While the bot looks at a result screen, its hands off, the window paces its frames as the
    // game's own window does for a player who has stopped touching it.
    std::unique_ptr<WindowPace> pace;
    bool looking = false;
    if (window) {
        windowEvents = std::make_unique<WindowEventPump>(session.app(), *windowInput, *window);
        trace = std::make_unique<ScreenTrace>(session, *window);
        pace = std::make_unique<WindowPace>(session.app());
        window->AddListener([&pace](const SDL_Event& e) { pace->Heard(e); });
        trace->ShowPace([&] { return looking && pace->Resting(); });
    }
    session.Start();
    // Created before the first frame is run below, so an advertisement shown during start-up is
    // closed and counted too.
    AdCloser ads(session);

    std::vector<std::pair<std::string, double>> shots = options_.screenshots;
    // Sorted by due time so that a single index, nextShot, can walk the list; a shot is never
    // looked at again once the index has passed it.
    std::sort(shots.begin(), shots.end(), [](auto& a, auto& b) { return a.second < b.second; });
    size_t nextShot = 0;
    Engine::Renderer* renderer = session.renderer();
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    // Frame to frame real times while the battle runs, kept without allocating until the end.
    std::vector<float> frameTimes;
    // Room for 72,000 frames: twenty minutes at 60 frames a second, five at 240. The reserved
    // capacity is also the limit, since frame stops recording when it is used up, and with nothing
    // reserved it records nothing.
    if (window && !options_.frameTimesFile.empty()) frameTimes.reserve(60 * 60 * 20);
    Uint64 lastFrameStart = 0;
    const double FRAME = 1.0 / options_.frameRate;
    Engine::FrameSchedule schedule;
    // Advances the session by one frame. The window branch waits out the rest of the frame's real
    // time; the headless branch returns at once, so a headless run goes as fast as the machine
    // allows.
    auto frame = [&] {
        if (window) {
            // The real clock at the game's frame rate, as the window's own loop runs it.
            const Uint64 start = SDL_GetPerformanceCounter();
            schedule.Started(double(start) / double(frequency), FRAME);
            // Measured from the start of one frame to the start of the next, so the idle wait is
            // included. The first frame has no earlier start and is skipped. At 10,000,000 ticks a
            // second, a gap of 166,667 ticks is stored as about 16.67 ms.
            if (frameTimes.capacity() > frameTimes.size() && lastFrameStart && BattleInProgress::IsOn())
                frameTimes.push_back(float(double(start - lastFrameStart) * 1000.0 / double(frequency)));
            lastFrameStart = start;
            session.RunFrame();
            pace->Framed(window->renderer().presentedLastFrame());
            while (nextShot < shots.size() && Engine::Time::unscaledTimeAsDouble() >= shots[nextShot].second)
                renderer->SaveScreenshot(shots[nextShot++].first);
            // What is left of the frame's time after running and drawing it. At 60 frames a second
            // a frame that took 6 ms leaves roughly 10; a late frame leaves nothing and the next
            // one starts without idling.
            const double left = schedule.Left(double(SDL_GetPerformanceCounter()) / double(frequency), FRAME);
            // WindowPace chooses the wait only while a result screen is being looked at. During
            // the battle the schedule's own remainder is used and events do not cut the wait
            // short.
            const Engine::FramePace::Wait wait =
                looking ? pace->Next(left) : Engine::FramePace::Wait{left, false};
            if (wait.seconds > 0) window->IdleFor(wait.seconds, wait.untilEvent);
            return;
        }
        // Asked before the frame runs, because drawing has to be on while it runs. It reckons with
        // a step of 1/60 s: for a shot due at 2.0 s, a clock at 1.98333 qualifies. The tiny
        // tolerance absorbs the rounding error of many added steps, which could otherwise delay
        // the shot by a frame.
        const bool capture =
            renderer && nextShot < shots.size() &&
            Engine::Time::unscaledTimeAsDouble() + 1.0 / 60.0 >= shots[nextShot].second - 1e-9;
        if (capture) renderer->SetDrawingEnabled(true);
        session.RunFrame();
        if (!capture) return;
        while (nextShot < shots.size() &&
               Engine::Time::unscaledTimeAsDouble() >= shots[nextShot].second - 1e-9)
            renderer->SaveScreenshot(shots[nextShot++].first);
        // Drawing goes off again even if the clock fell short of the shot; the next frame then
        // tries once more.
        renderer->SetDrawingEnabled(false);
    };
    // The limit is in session seconds, so a headless wait of 60 can pass in much less real time.
    // The condition is tested first: if it already holds, no frame runs, and if it comes true on
    // the last frame it still counts. False means the time ran out or the application was asked to
    // quit. A condition that is always false makes this a plain pause.
    auto runUntil = [&](const std::function<bool()>& done, double seconds) {
        const double end = Engine::Time::unscaledTimeAsDouble() + seconds;
        while (!done()) {
            if (Engine::Time::unscaledTimeAsDouble() >= end || session.app().QuitRequested()) return false;
            frame();
        }
        return true;
    };
    // A paused application is taken as the sign that an advertisement covers the game, the same
    // sign AdCloser counts by.
    auto noAdUp = [&] { return !session.app().IsPaused(); };

    // The real start-up: the content database ready and the gameplay scene added. The bot knows
    // its song from the start, so its tracks decode on the workers while the lobby comes up,
    // as a player's do from the moment of the tap that chooses it.
    runUntil(
        [] { return Zik::DatabaseManager::Instance() && Zik::DatabaseManager::Instance()->IsInitialzed; },
        60);
    // The wait above may have timed out, so the database is tested again here; the check that
    // follows reports the failure.
    if (Zik::DatabaseManager* database = Zik::DatabaseManager::Instance())
        database->songTracks.Prepare(database->GetSongData(options_.song));
    // These are the objects used without a null test further down. The player data and the replay
    // viewer are not among them and are tested where they are used.
    const bool ready = runUntil(
        [] {
            return Zik::DatabaseManager::Instance() && Zik::DatabaseManager::Instance()->IsInitialzed &&
                   Zik::GameManager::Instance() && Zik::GameplayManager::Instance() &&
                   Zik::UIGameplayManager::Instance();
        },
        60);
    if (!ready) return fail("the game did not start");
    // The player meets the lobby once the loading screen has faded out and any advertisement of
    // the start is gone.
    runUntil([&] { return session.Find("LoadingStartManager/LoadingScreen") == nullptr && noAdUp(); }, 60);
    const Database::SongData* song = Zik::DatabaseManager::Instance()->GetSongData(options_.song);
    if (!song) return fail(MissingSong(options_.song, Zik::DatabaseManager::Instance()->Problems()));
    Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance();
    // Read in the lobby before the battle begins, so the difference to goldAfter covers the battle
    // and its reward but not what start-up may have paid.
    out.goldBefore = player ? player->GetGold() : 0;
    out.goldRead = player != nullptr;

    // A practice run ends when the game says so; it opens no result screen.
    std::optional<bool> practiceOver;
    Zik::GameplayManager* gameplay = Zik::GameplayManager::Instance();
    // The handler writes to a local of Run. Three states matter: empty while no practice run has
    // ended, then true for a win or false for a loss.
    const int practiceWatch = gameplay->OnPracticeOver.Subscribe([&](bool won) { practiceOver = won; });
    struct Unwatch {
        Zik::GameplayManager* gm;
        int id;
        // Unsubscribes on each way out of Run, before practiceOver goes out of scope. The instance
        // is compared first because the manager that was subscribed to may no longer exist by
        // then.
        ~Unwatch() {
            if (Zik::GameplayManager::Instance() == gm) gm->OnPracticeOver.Unsubscribe(id);
        }
    } unwatch{gameplay, practiceWatch};
    Zik::PracticeOptions practice;
    if (options_.practice && !replay) {
        // The flag counts from 1 and the list from 0: section 3 is index 2. In a song with four
        // sections, section 5 becomes index 4, which the size check below refuses before the list
        // is indexed.
        practice.section = options_.practiceSection - 1;
        practice.rate = options_.practiceRate;
        practice.missesCanLose = options_.practiceMissesLose;
        const auto sections = Zik::PracticeSections::Of(song->GetSongDataDiff(diff), song->timeDataOffset);
        if (practice.section >= int(sections.size()))
            return fail(fmt::format("{} {} has {} sections to practise", options_.song, options_.difficulty,
                                    sections.size()));
        out.practice = true;
        out.practiceSection = sections[size_t(practice.section)].name;
        out.practiceRate = practice.rate;
        out.practiceMissesLose = practice.missesCanLose;
        out.practiceMusicStart = sections[size_t(practice.section)].startSeconds;
    }
    Zik::GameplayManager* gm = Zik::GameplayManager::Instance();
    Zik::ReplayViewer* viewer = Zik::ReplayViewer::Instance();
    std::unique_ptr<BotPlayer> bot;
    if (replay) {
        // Watched from the lobby, as the game's own replays are: it stores nothing and goes home.
        if (!viewer) return fail("the game has no replay viewer");
        // Watch answers with a reason when it cannot start; an empty answer means the replay is
        // running.
        if (auto why = viewer->Watch(*replay, nullptr, nullptr)) return fail(*why);
    } else {
        if (out.practice)
            Zik::GameManager::Instance()->PlayPractice(options_.song, diff, practice);
        else
            Zik::GameManager::Instance()->Play(options_.song, diff, options_.mashup);
        // Only a live battle gets a bot. In a replay the pointer stays null, and the code further
        // down uses that to take the press count from the viewer.
        bot = std::make_unique<BotPlayer>(session.app(), session.input(), kind, options_.seed);
    }
    auto winShown = [] { return UI::UiWin::Instance() && UI::UiWin::Instance()->IsShown(); };
    auto loseShown = [] { return UI::UiLose::Instance() && UI::UiLose::Instance()->IsShown(); };
    // The end of a replay is read from the battle's state, where a live battle is over when a
    // result screen shows or the practice signal arrives.
    auto watchOver = [&] {
        return gm->Watching() && (gm->State() == Zik::GameplayManager::BattleState::Won ||
                                  gm->State() == Zik::GameplayManager::BattleState::Lost);
    };
    // The longer of the two lengths, so the time limit does not cut off a song whose music and
    // authored length differ.
    const double length = std::max(song->GetMusicLength(), song->authoredLength);
    // A first Tutorial opens with its guide; the bot skips it, as a player in a hurry does.
    auto skipGuide = [&] {
        // Called from the wait condition of the battle, so it runs once a frame and has to be
        // cheap when no guide is up. It holds back while an advertisement covers the game.
        const Zik::UIGameplayManager* ui = Zik::UIGameplayManager::Instance();
        if (!ui || !ui->firstBattleGuide || !ui->firstBattleGuide->IsShown() || !noAdUp()) return;
        // The click comes first in the expression so that it is made each time; the second half
        // keeps an earlier success from being overwritten.
        out.guideSkipped = session.Click("GuideCanvas/Card/Skip") || out.guideSkipped;
    };
    // The limit is the playing time plus a minute. A slow practice rate stretches it: 120 s of
    // music at 0.5 gives 120 / 0.5 + 60 = 300 s. A rate above 1 does not shorten it, because the
    // divisor is capped at 1.
    auto battle = [&] {
        if (replay) return runUntil(watchOver, length + 60);
        return runUntil(
            [&] {
                skipGuide();
                return winShown() || loseShown() || practiceOver.has_value();
            },
            length / std::min(1.0, options_.practiceRate) + 60);
    };
    // A battle's wait fails for two reasons, and the quit request tells them apart.
    auto ended = [&] {
        return fail(session.app().QuitRequested() ? "the window was closed" : "the battle did not end");
    };
    if (!battle()) return ended();

    // On the result screen, as a player taps, after looking at it for a moment.
    auto interactable = [&](const std::string& path) {
        Engine::GameObject* go = session.Find(path);
        auto* b = go ? go->GetComponent<Engine::UI::Button>() : nullptr;
        return b && b->IsInteractable() && b->TakesPressNow();
    };
    auto tap = [&](const std::string& path) {
        // The answer of this wait is not needed: if the button never became ready, the click at
        // the end decides what tap returns.
        runUntil([&] { return interactable(path); }, 5.0);
        // Tells the pace of a touch first, so that the look at the screen starts as it would for a
        // player who has just let go. `looking` is then true for the pause alone, and the click is
        // made at the full frame rate again.
        if (pace) pace->Input();
        looking = true;
        runUntil([] { return false; }, options_.resultWait);
        looking = false;
        return session.Click(path);
    };
    // Done at most once: a second loss is reported as it is. A practice run does not come through
    // here, as it opens no lose screen.
    if (!replay && loseShown() && !options_.retryBot.empty()) {
        // The retried battle starts behind the loading overlay and the exit's advertisement.
        if (!tap("LoseCanvas/Retry")) return fail("the lose screen's Retry was not there to tap");
        out.retried = true;
        // Both halves are needed. If the lose screen were still showing, the next battle() would
        // see it and return at once with the old result.
        if (!runUntil([&] { return !loseShown() && gm->InBattle(); }, 120))
            return fail("Retry started no battle");
        // Destroyed before its successor is built; a plain assignment would construct the new bot
        // first and have two attached to the session for a moment. The seed goes up by one, so a
        // run with seed 1 retries with seed 2.
        bot.reset();
        bot = std::make_unique<BotPlayer>(session.app(), session.input(),
                                          BotPlayer::Parse(options_.retryBot).value_or(kind),
                                          options_.seed + 1);
        if (!battle()) return ended();
    }

    if (replay)
        out.result = gm->State() == Zik::GameplayManager::BattleState::Won ? "win" : "lose";
    else
        out.result = (practiceOver ? *practiceOver : winShown()) ? "win" : "lose";
    // The figures are read before any tap leaves the result screen, while the manager still holds
    // this battle.
    out.score = gm->Score();
    out.misses = gm->Miss();
    out.maxScore = song->GetMaxScore(diff);
    out.stars = StarsFor(out.score, out.maxScore, diff);
    // Without a bot this was a replay, and the viewer was checked for null before the watch began.
    out.presses = bot ? bot->presses() : viewer->PressesPlayed();
    const BattleTally& tally = gm->Tally();
    out.chartNotes = tally.ChartNotes();
    out.perfect = tally.Perfect();
    out.good = tally.Good();
    out.notBad = tally.NotBad();
    out.missed = tally.Missed();
    out.unplayed = tally.Unplayed();
    out.longestCombo = tally.LongestCombo();
    out.newBest = tally.NewBest();
    // Bounded by both lists, since the result has room for four lanes. A lane without a button
    // keeps its 0.
    for (size_t lane = 0; lane < gm->ControlButtons.size() && lane < out.lanePresses.size(); ++lane)
        if (gm->ControlButtons[lane]) out.lanePresses[lane] = gm->ControlButtons[lane]->PressCount();
    if (gm->spawnNoteManager) out.mashupChanges = gm->spawnNoteManager->mashupChanges;
    const std::vector<float>& errors = gm->NoteTimingErrorsMs();
    out.timedNotes = int(errors.size());
    double sumAbs = 0, sum = 0;
    // The absolute mean shows how far off the notes were, the signed mean whether they lean one
    // way. Errors of -10 and 20 ms give an absolute mean of 15, a signed mean of 5 and a maximum
    // of 20.
    for (float e : errors) {
        sumAbs += std::fabs(e);
        sum += e;
        out.maxAbsMs = std::max(out.maxAbsMs, double(std::fabs(e)));
    }
    for (float e : gm->OnTimeNoteErrorsMs())
        out.onTimeMaxAbsMs = std::max(out.onTimeMaxAbsMs, double(std::fabs(e)));
    out.onTimeNotes = int(gm->OnTimeNoteErrorsMs().size());
    // With no timed notes the means stay 0 instead of dividing by zero.
    if (!errors.empty()) {
        out.meanAbsMs = sumAbs / double(errors.size());
        out.meanMs = sum / double(errors.size());
    }

    // A moment in the lobby, the screenshots still due, and what the run left in the store.
    auto backHome = [&] {
        // Frames keep running for a second before the closing figures are read.
        runUntil([] { return false; }, 1.0);
        if (!options_.frameTimesFile.empty()) {
            // Written after the battle, so that file access does not disturb the frames being
            // measured.
            std::ofstream times(options_.frameTimesFile);
            for (float ms : frameTimes) times << ms << '\n';
        }
        while (nextShot < shots.size() && !session.app().QuitRequested()) frame();
        // Read after the remaining frames, so a reward that is paid late is still included. The
        // save check comes last for the same reason.
        out.goldAfter = player ? player->GetGold() : 0;
        out.bestScore = player ? BestOf(player->GetSongData(options_.song), diff) : 0;
        out.fullScreenAds = ads.closed();
        out.saved = !Engine::PlayerPrefs::Store().SaveFailed();
        return out;
    };
    if (replay) {
        // Back in the lobby behind the overlay; the watch paid and stored nothing.
        runUntil([&] { return !viewer->IsWatching(); }, 30);
        return backHome();
    }
    if (practiceOver) {
        // Back to the lobby as the practice set-up takes the player; it stored nothing either.
        if (Zik::UIGameplayManager* ui = Zik::UIGameplayManager::Instance()) ui->GoHome(false, "", {}, 0.5f);
        return backHome();
    }

    // Collect or multiply after a win, home after a loss.
    const std::string collect = "WinCanvas/Panel/Collect";
    const std::string multiply = "WinCanvas/Panel/Multiply";
    if (out.result == "win") {
        // The rate prompt opens half a second into the win screen on its win and covers it; a
        // player says "no thanks" first (it ignores the tap in its first second).
        auto prompt = [] {
            // A prompt that exists but is inactive counts as absent, so the same test serves for
            // its appearing and its going away.
            UI::PopupRateGame* rate =
                UI::PopupRateGame::Instantiated() ? UI::PopupRateGame::Instance() : nullptr;
            return rate && rate->gameObject()->activeInHierarchy() ? rate : nullptr;
        };
        // Waits longer than the half second the prompt needs. If none appears in that time, the
        // win screen is used directly.
        runUntil([&] { return prompt() != nullptr; }, 1.0);
        if (UI::PopupRateGame* rate = prompt()) {
            // A little more than the second in which the prompt ignores taps.
            runUntil([] { return false; }, 1.2);
            if (rate->btnNoThanks && rate->btnNoThanks->gameObject()->rectTransform())
                session.Tap(rate->btnNoThanks->gameObject()->rectTransform()->WorldRect().Center());
            runUntil([&] { return prompt() == nullptr; }, 3.0);
        }
    }
    if (out.result == "lose") {
        out.reward = "home";
        // A loss has no other way home here, so a missing button ends the run as an error.
        if (!tap("LoseCanvas/Home")) return fail("the lose screen's Home was not there to tap");
    } else if (options_.botMultiply) {
        // The rewarded advertisement covers the game until it has paid; the needle's value at
        // that moment multiplies the reward. With no advertisement to show, the player collects.
        // An interstitial shown in place of a missing video pays when it is dismissed.
        tap(multiply);
        // Read after the tap but before another frame runs, so a later change in gold can be taken
        // as the reward. That change is the sign of payment used below.
        const int before = player ? player->GetGold() : 0;
        auto paid = [&] { return player && player->GetGold() != before; };
        auto message = [] {
            UI::PopupDialogCanvas* box =
                UI::PopupDialogCanvas::Instantiated() ? UI::PopupDialogCanvas::Instance() : nullptr;
            return box && box->isShow() && box->gameObject()->activeInHierarchy() ? box : nullptr;
        };
        // Three things can follow the tap: an advertisement comes up, a message appears, or the
        // reward is paid straight away. The first wait ends at whichever comes first.
        runUntil([&] { return !noAdUp() || message() || paid(); }, 3.0);
        // With an advertisement up, this lasts until it pays or closes. The extra second after it
        // allows for a reward that arrives in the frames after the closing.
        runUntil([&] { return paid() || noAdUp(); }, 60);
        runUntil(paid, 1.0);
        if (paid()) {
            out.reward = "multiply";
            // The needle is read once the payment has been seen. Without a win screen or a bar,
            // the multiplier stays 0.
            if (UI::UiWin* win = UI::UiWin::Instance(); win && win->forceBar)
                out.multiplier = win->forceBar->GetValue();
        } else {
            // "No Video!" or "No Internet!": the player closes the message and collects.
            if (UI::PopupDialogCanvas* box = message()) {
                // The text is copied before the box is closed, and the wait after the tap lets the
                // box go away so that it no longer covers the collect button.
                if (box->text) out.message = box->text->text();
                if (box->btnClose && box->btnClose->gameObject()->rectTransform())
                    session.Tap(box->btnClose->gameObject()->rectTransform()->WorldRect().Center());
                runUntil([&] { return !message(); }, 3.0);
            }
            out.reward = "collect";
            out.multiplier = 1;
            tap(collect);
        }
    } else {
        out.reward = "collect";
        out.multiplier = 1;
        tap(collect);
    }
    // Home behind the loading overlay, with the exit's interstitial closed on the way.
    runUntil([&] { return !winShown() && !loseShown(); }, 30);
    // The outcome is already recorded by now, so these last waits may run out without turning the
    // result into an error.
    runUntil(noAdUp, 30);
    return backHome();
}

}  // namespace Kestrel::App
