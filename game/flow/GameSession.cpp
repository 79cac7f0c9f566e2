#include "game/flow/GameSession.h"

#include <unistd.h>

#include <cstdio>
#include <system_error>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SharedState.h"
#include "engine/input/Input.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UIRenderer.h"
#include "game/core/BattleInProgress.h"
#include "game/core/PictureCache.h"
#include "game/core/SceneContext.h"
#include "game/flow/GameBattlePort.h"
#include "game/flow/GameScenes.h"
#include "game/player/PlayerRecords.h"
#include "game/services/AnalyticsRevenueAds.h"
#include "sdk/SdkServices.h"
#include "sdk/settings/SdkSettings.h"

namespace Kestrel::Scenes {
namespace {
// The player's sound-card buffer setting; a value outside 256..2048 is not used (named on stderr).
int StoredAudioBufferFrames() {
    using Engine::AudioSettings;
    // With nothing stored, the default comes back and passes the range check. Both limits are
    // allowed: 256 is used as it is, while 255 is reported and replaced by 512.
    const int stored = Engine::PlayerPrefs::Store().GetInt(
        std::string(PlayerData::PlayerPrefsKey::AUDIO_BUFFER_FRAMES), AudioSettings::DEFAULT_BUFFER_FRAMES);
    if (stored >= AudioSettings::MIN_BUFFER_FRAMES && stored <= AudioSettings::MAX_BUFFER_FRAMES)
        return stored;
    std::fprintf(stderr, "kestrel: the stored audio buffer of %d frames is outside 256..2048; using 512\n",
                 stored);
    return AudioSettings::DEFAULT_BUFFER_FRAMES;
}

// Injected pointer events wait for the next frame's platform step, as real ones do.
std::vector<std::function<void(Engine::Input&)>>& PendingInput() {
    // One queue for the whole process, so a session clears it at its start and end; otherwise a
    // leftover touch would reach the next session.
    static std::vector<std::function<void(Engine::Input&)>> pending;
    return pending;
}
// One scratch folder per process for the services of sessions without a data directory; it goes
// when the process ends, so test runs leave nothing behind in the temporary folder.
const std::filesystem::path& ScratchServiceDir() {
    struct Scratch {
        // The process ID in the name keeps test runs that go on at the same time out of each
        // other's folder.
        std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("kestrel-session-" + std::to_string(::getpid()));
        Scratch() {
            // The error-code forms do not throw on a file system failure; in the destructor below,
            // an escaping exception would end the process.
            std::error_code ec;
            std::filesystem::create_directories(dir, ec);
        }
        ~Scratch() {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    };
    // Created on first use, so a process whose sessions all have a data directory makes no scratch
    // folder.
    static const Scratch scratch;
    return scratch.dir;
}
}  // namespace

GameSession::GameSession(SessionOptions options, Engine::Renderer* externalRenderer,
                         Engine::Input* externalInput)
    : options_(std::move(options)) {
    if (options_.store) {
        Engine::PlayerPrefs::Install(options_.store);
    } else if (!options_.dataDir.empty()) {
        Engine::PlayerPrefs::Install(std::make_shared<Engine::SqliteKeyValueStore>(
            Engine::SqliteKeyValueStore::InDirectory(options_.dataDir)));
    } else {
        Engine::PlayerPrefs::Install(std::make_shared<Engine::MemoryKeyValueStore>());
    }
    std::unique_ptr<Engine::FrameClock> clock;
    if (options_.clock) {
        clock = options_.clock();
    } else if (options_.headless) {
        clock = std::make_unique<Engine::FixedStepClock>(60);
    } else {
        clock = std::make_unique<Engine::MonotonicClock>();
    }
    // What the application's objects share, in its fixed order: tweens, canvases, raycasters.
    shared_ = std::make_unique<Engine::SharedState>();
    Engine::TweenManager::CreateWorld(*shared_);
    shared_->Get<Engine::UI::CanvasRegistry>();
    shared_->Get<Engine::UI::RaycasterRegistry>();
    app_ = std::make_unique<Engine::Application>(std::move(clock), shared_.get());
    // A battle's frames never wait for the disk nor build reports: the store syncs when the battle
    // is over and whenever the game goes to the background, and held revenue reports go out then.
    battleWatch_ = BattleInProgress::Changed.Subscribe([](bool on) {
        Engine::PlayerPrefs::Store().SetSyncDeferred(on);
        AnalyticsRevenueAds::HoldReports(on);
    });
    app_->OnPauseChanged.Subscribe([](bool paused) {
        if (paused) Engine::PlayerPrefs::Store().Sync();
    });

    renderer_ = externalRenderer;
    if (!renderer_ && options_.offscreenRenderer) {
        offscreen_ = Engine::SdlRenderer::CreateOffscreen();
        renderer_ = offscreen_.get();
        if (renderer_) renderer_->SetDrawingEnabled(false);  // only captured frames are drawn
    }
    if (renderer_) {
        fonts_ = std::make_unique<Engine::FontLibrary>(*renderer_);
        pictures_ = std::make_unique<PictureCache>(*renderer_, options_.assetsDir);
        uiRenderer_ = std::make_unique<Engine::UI::UIRenderer>(*renderer_, app_.get());
    }
    // The writes of one frame (a win screen opening, a first start's set-up) go to the disk
    // together once the frame is on screen: one sync for the moment, not one for each write.
    Engine::PlayerPrefs::Store().SetBatching(true);
    app_->AddParticipant(Engine::FramePhase::Render, [] { Engine::PlayerPrefs::Store().CommitWrites(); });
    if (externalInput) {
        input_ = externalInput;
    } else {
        ownedInput_ = std::make_unique<Engine::Input>();
        input_ = ownedInput_.get();
        app_->AddParticipant(Engine::FramePhase::PlatformEvents, [this] { input_->BeginFrame(); });
    }
    if (!options_.keysFile.empty()) {
        std::string why;
        if (input_->bindings().Load(options_.keysFile, &why) == Engine::LaneKeyBindings::LoadResult::Invalid)
            std::fprintf(stderr, "kestrel: key settings %s ignored, default keys used: %s\n",
                         Engine::Printable(options_.keysFile.string()).c_str(),
                         Engine::Printable(why).c_str());
    }
    eventSystem_ = std::make_unique<Engine::UI::EventSystem>(input_);
    PendingInput().clear();
    app_->AddParticipant(Engine::FramePhase::PlatformEvents, [this] {
        auto pending = std::move(PendingInput());
        PendingInput().clear();
        for (auto& feed : pending) feed(*input_);
    });

    // Our service stand-ins keep their files beside the save (a scratch folder for in-memory runs).
    std::filesystem::path serviceDir = options_.dataDir;
    if (serviceDir.empty()) serviceDir = ScratchServiceDir();
    auto settings = CorvidTeam::Sdk::SdkSettings::LoadFromCommandLine(
        options_.settingsFile.empty() ? std::nullopt
                                      : std::optional<std::filesystem::path>(options_.settingsFile));
    CorvidTeam::Sdk::SdkServices::Install(CorvidTeam::Sdk::SdkServices::CreateLocal(settings, serviceDir));

    Engine::AudioSettings audio;
    audio.headless = options_.headless || !options_.audioOut.empty();
    audio.outputWav = options_.audioOut;
    // Headless with no WAV and no pictures, nothing reads the music but its timing.
    audio.lengthsOnly =
        options_.headless && options_.audioOut.empty() && !renderer_ && !options_.decodeUnheard;
    audio.bufferFrames = options_.audioBufferFrames.value_or(StoredAudioBufferFrames());
    Engine::AudioSystem::Start(*app_, audio);

    battlePort_ = std::make_unique<GameBattlePort>();
    BattlePort::Install(battlePort_.get());
}

GameSession::~GameSession() {
    BattlePort::Install(nullptr);
    BattleInProgress::Set(false);  // the store syncs what a battle held back
    BattleInProgress::Changed.Unsubscribe(battleWatch_);
    Engine::AudioSystem::Shutdown();
    uiRenderer_.reset();  // it leaves the application's frame loop
    app_.reset();         // every scene object: each leaves the registries, and the tweens end
    shared_.reset();      // the raycaster and canvas registries, then the tween world
    eventSystem_.reset();
    CorvidTeam::Sdk::SdkServices::Uninstall();
    UnregisterGameScenes();
    PendingInput().clear();
    SceneContext::Current() = SceneContext{};  // it pointed at the renderer, fonts, pictures and input
    pictures_.reset();
    fonts_.reset();
    ownedInput_.reset();
    offscreen_.reset();
    // What the last frame and the teardown wrote goes to the disk; a store its maker still holds
    // writes on its own from here.
    if (Engine::PlayerPrefs::Installed()) Engine::PlayerPrefs::Store().SetBatching(false);
    Engine::PlayerPrefs::Install(nullptr);  // the store closes here unless its maker still holds it
}

void GameSession::Start() {
    auto& context = SceneContext::Current();
    // Starts from a blank context, so nothing from an earlier session remains in fields that are
    // not set below.
    context = SceneContext{};
    context.assetsDir = options_.assetsDir;
    context.dataDir = options_.dataDir;
    context.keysFile = options_.keysFile;
    context.renderer = renderer_;
    context.input = input_;
    context.fonts = fonts_.get();
    context.pictures = pictures_.get();
    context.headless = options_.headless;
    context.developmentControls = options_.developmentControls;
    context.databaseExtraDelay = options_.databaseExtraDelay;
    RegisterGameScenes(app_->Scenes());
    app_->Scenes().LoadScene(LOADING_SCENE);
}

void GameSession::RunFrame() {
    app_->RunFrame();
}
void GameSession::RunFrames(int count) {
    app_->RunFrames(count);
}
void GameSession::RunSeconds(double seconds) {
    app_->RunSeconds(seconds);
}

bool GameSession::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    // Unscaled time keeps running while the game is paused, so a paused game still reaches the
    // limit.
    const double end = Engine::Time::unscaledTimeAsDouble() + maxSeconds;
    // The condition is tested before the limit, so a condition met by the very last frame still
    // counts, and one that already holds succeeds with no frame run.
    while (!done()) {
        if (Engine::Time::unscaledTimeAsDouble() >= end || app_->QuitRequested()) return false;
        app_->RunFrame();
    }
    return true;
}

Engine::GameObject* GameSession::Find(const std::string& path) const {
    const size_t slash = path.find('/');
    // For "Lobby/TopBar/BtnSetting" the root is "Lobby" and the rest, "TopBar/BtnSetting", is
    // looked up below it. Without a slash the whole path is the root name.
    const std::string rootName = path.substr(0, slash);
    auto search = [&](Engine::Scene* scene) -> Engine::GameObject* {
        if (!scene) return nullptr;
        for (auto& root : scene->roots()) {
            if (root->name() != rootName || !root->activeInHierarchy()) continue;
            if (slash == std::string::npos) return root.get();
            Engine::Transform* t = root->transform()->Find(path.substr(slash + 1));
            // An inactive or absent match does not end the search: another root of the same name
            // may still hold an active one.
            if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
        return nullptr;
    };
    for (auto& scene : app_->Scenes().LoadedScenes())
        if (auto* found = search(scene.get())) return found;
    // The persistent scene comes last, so an object in a loaded scene wins over one of the same
    // path there.
    return search(app_->Scenes().PersistentScene());
}

bool GameSession::LobbyShown() const {
    // Both conditions are needed, because the lobby's button can already be active while the
    // loading screen still covers it.
    return Find("Lobby/TopBar/BtnSetting") && !Find("LoadingStartManager/LoadingScreen");
}

bool GameSession::Tap(Engine::Vector2 point) {
    // Each tap has its own touch ID, so its press and release are not mixed up with those of
    // another tap.
    const int id = nextTouchId_++;
    PendingInput().push_back([id, point](Engine::Input& in) { in.PointerDown(id, point); });
    // Press and release go into separate frames, so the game sees the touch held for one frame. A
    // tap therefore moves the game on by two frames.
    app_->RunFrame();
    PendingInput().push_back([id, point](Engine::Input& in) { in.PointerUp(id, point); });
    app_->RunFrame();
    return true;
}

bool GameSession::Click(const std::string& path) {
    Engine::GameObject* target = Find(path);
    Engine::RectTransform* rect = target ? target->rectTransform() : nullptr;
    if (!rect) {
        Engine::Log::Warningf("Session", "cannot click '{}': no such active UI object", path);
        return false;
    }
    // Goes through the input like a player's touch, at the centre of the object's rectangle,
    // instead of calling the button directly.
    return Tap(rect->WorldRect().Center());
}

bool GameSession::Screenshot(const std::string& pngPath) {
    if (!renderer_) return false;
    // Drawing may be switched off, as it is for the session's own offscreen renderer, so it is
    // turned on for one frame and then put back. That frame also advances the game.
    const bool was = renderer_->DrawingEnabled();
    renderer_->SetDrawingEnabled(true);
    app_->RunFrame();
    const bool ok = renderer_->SaveScreenshot(pngPath);
    renderer_->SetDrawingEnabled(was);
    return ok;
}

}  // namespace Kestrel::Scenes
