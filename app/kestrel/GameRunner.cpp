#include "app/kestrel/GameRunner.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "app/kestrel/AssetLocator.h"
#include "app/kestrel/BattleRunner.h"
#include "app/kestrel/PrefsDump.h"
#include "app/kestrel/SongListing.h"
#include "app/kestrel/WindowEventPump.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputSource.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Vibration.h"
#include "engine/platform/WallClock.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Window.h"
#include "engine/storage/DateText.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "game/scenes/GameSession.h"
#include "engine/core/GameObject.h"
#include "game/services/HouseAdPresenter.h"
#include "game/services/PresenterPair.h"
#include "sdk/SdkServices.h"
#include "sdk/ads/HeadlessAdPresenter.h"
#include "game/util/Random.h"

namespace Kestrel::App {

GameRunner::GameRunner(Options options, const char* argv0) : options_(std::move(options)), argv0_(argv0) {}

int GameRunner::Run() {
    Engine::Log::SetEnabled(options_.log);
    auto dir = Engine::DataDirectory::Data(options_.dataDir);
    if (!dir) {
        std::fprintf(stderr, "kestrel: no usable data directory (run with --log to see why)\n");
        return 1;
    }
    dataDir_ = *dir;
    if (options_.dumpPrefs) {
        Engine::SqliteKeyValueStore store(Engine::SqliteKeyValueStore::InDirectory(dataDir_));
        std::printf("%s\n", DumpPrefs(store).c_str());
        return 0;
    }
    auto assets = LocateAssets(options_.assetsDir, argv0_);
    if (!assets) {
        std::fprintf(stderr, "kestrel: no content directory found; pass --assets DIR\n");
        return 1;
    }
    assetsDir_ = *assets;
    if (options_.listSongs) {
        int problems = 0;
        std::fputs(ListSongs(assetsDir_, problems).c_str(), stdout);
        return problems == 0 ? 0 : 1;
    }
    if (options_.seed) Kestrel::Random::Seed(*options_.seed);
    if (!options_.battle.song.empty()) return RunBattle();
    return options_.headless ? RunHeadless() : RunWindow();
}

// One battle with a bot, headless or in the window; the result is one JSON line on stdout.
int GameRunner::RunBattle() {
    if (!ApplyNow()) return 2;
    BattleOptions battle = options_.battle;
    battle.assetsDir = assetsDir_;
    battle.dataDir = dataDir_;
    battle.audioOut = options_.audioOut;
    battle.settingsFile = options_.settingsFile;
    battle.keysFile = KeysFile();
    battle.window = !options_.headless;
    battle.seed = options_.seed.value_or(1);
    for (const Screenshot& shot : options_.screenshots) battle.screenshots.push_back({shot.file, shot.atSeconds});
    const BattleResult result = BattleRunner(battle).Run();
    std::printf("%s\n", result.ToJson().c_str());
    return result.result == "error" ? 1 : 0;
}

std::filesystem::path GameRunner::KeysFile() {
    return Engine::LaneKeyBindings::DefaultFile().value_or(std::filesystem::path());
}

bool GameRunner::ApplyNow() {
    if (options_.now.empty()) return true;
    auto now = Engine::DateText::Parse(options_.now, Engine::DateTimeKind::Utc);
    if (!now) {
        std::fprintf(stderr, "kestrel: --now '%s' is not a time (e.g. 2026-12-24T00:00:05Z)\n", options_.now.c_str());
        return false;
    }
    Engine::WallClock::Set(*now);
    return true;
}

int GameRunner::RunHeadless() {
    auto shots = options_.screenshots;
    std::sort(shots.begin(), shots.end(), [](auto& a, auto& b) { return a.atSeconds < b.atSeconds; });
    Scenes::SessionOptions so;
    so.assetsDir = assetsDir_;
    so.dataDir = dataDir_;
    so.headless = true;
    so.offscreenRenderer = !shots.empty();
    so.audioOut = options_.audioOut;
    so.settingsFile = options_.settingsFile;
    so.keysFile = KeysFile();
    so.developmentControls = options_.developmentControls;
    Scenes::GameSession session(so);
    if (!shots.empty() && !session.renderer()) {
        std::fprintf(stderr, "kestrel: cannot make the offscreen renderer for screenshots\n");
        return 1;
    }
    if (!ApplyNow()) return 2;
    if (session.renderer()) {
        // Screenshots show the advertisements a player would see; the headless presenter still closes them.
        auto& services = CorvidTeam::Sdk::SdkServices::Instance();
        services.SetAdPresenter(std::make_shared<PresenterPair>(
            std::make_shared<HouseAdPresenter>(), std::make_shared<CorvidTeam::Sdk::HeadlessAdPresenter>()));
    }
    session.Start();

    const double seconds = options_.seconds.value_or(10.0);
    const double step = 1.0 / 60.0;
    size_t next = 0;
    int failures = 0;
    Engine::Renderer* renderer = session.renderer();
    auto clicks = options_.clicks;
    std::stable_sort(clicks.begin(), clicks.end(), [](auto& a, auto& b) { return a.atSeconds < b.atSeconds; });
    size_t nextClick = 0;
    while (!session.app().QuitRequested() && Engine::Time::unscaledTimeAsDouble() < seconds - 1e-9) {
        // A click due now is a tap (down and up over two frames), as a player's finger.
        if (nextClick < clicks.size() && Engine::Time::unscaledTimeAsDouble() >= clicks[nextClick].atSeconds - 1e-9) {
            if (!session.Click(clicks[nextClick].path)) {
                std::fprintf(stderr, "kestrel: --click %s at %.2f s: no such active object\n",
                             clicks[nextClick].path.c_str(), clicks[nextClick].atSeconds);
                ++failures;
            }
            ++nextClick;
            continue;
        }
        // A screenshot is taken of the first frame whose clock reaches its time.
        const bool capture = next < shots.size() &&
                             Engine::Time::unscaledTimeAsDouble() + step >= shots[next].atSeconds - 1e-9;
        if (capture) renderer->SetDrawingEnabled(true);
        session.RunFrame();
        if (!capture) continue;
        while (next < shots.size() && Engine::Time::unscaledTimeAsDouble() >= shots[next].atSeconds - 1e-9) {
            if (!renderer->SaveScreenshot(shots[next].file)) ++failures;
            ++next;
        }
        renderer->SetDrawingEnabled(false);
    }
    return failures == 0 ? 0 : 1;
}

int GameRunner::RunWindow() {
    auto window = Engine::Window::Create();
    if (!window) {
        std::fprintf(stderr, "kestrel: cannot open a window (no display?); try --headless\n");
        return 1;
    }
    Engine::Input input;
    Engine::SdlInputSource inputSource(input, *window);
    Engine::VibrationService::SetHardwareEnabled(true);
    Scenes::SessionOptions so;
    so.assetsDir = assetsDir_;
    so.dataDir = dataDir_;
    so.headless = false;
    so.audioOut = options_.audioOut;
    so.settingsFile = options_.settingsFile;
    so.keysFile = KeysFile();
    so.developmentControls = options_.developmentControls;
    Scenes::GameSession session(so, &window->renderer(), &input);
    if (!ApplyNow()) return 2;
    Engine::Application& app = session.app();
    WindowEventPump events(app, input, *window);
    session.Start();
    auto shots = options_.screenshots;
    std::sort(shots.begin(), shots.end(), [](auto& a, auto& b) { return a.atSeconds < b.atSeconds; });
    size_t next = 0;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    while (!app.QuitRequested()) {
        const Uint64 start = SDL_GetPerformanceCounter();
        session.RunFrame();
        while (next < shots.size() && Engine::Time::unscaledTimeAsDouble() >= shots[next].atSeconds) {
            window->renderer().SaveScreenshot(shots[next].file);
            ++next;
        }
        if (options_.seconds && Engine::Time::unscaledTimeAsDouble() >= *options_.seconds) break;
        // Cap at the target frame rate even where vsync is off.
        const int fps = Engine::Time::targetFrameRate() > 0 ? Engine::Time::targetFrameRate() : 60;
        const double elapsed = double(SDL_GetPerformanceCounter() - start) / double(frequency);
        if (elapsed < 1.0 / fps) SDL_Delay(Uint32((1.0 / fps - elapsed) * 1000.0));
    }
    return 0;
}

}  // namespace Kestrel::App
