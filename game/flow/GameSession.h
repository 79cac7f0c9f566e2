#pragma once
// One run of the whole game, in-process: the store, the clocks, the renderer, audio and input,
// the three scenes. The program (headless or windowed) and the scenario tests both drive the
// game through it, so a test clicks the same buttons a player does.
//
// It owns what lives for the whole run, made in this order: the player store's slot; what the
// application's objects share (the tween world, then the canvas and raycaster registries); the
// application with its scenes; the renderer's fonts, pictures and UI drawing; input and the event
// system; the services; the audio system; the battle's port. It takes them down from the port and
// the audio, through the application and every object that lived in it (each leaves the
// registries and its tweens end), the shared state with the tween world and the registries, to
// the renderer's pictures and fonts, the renderer, and last the store's slot, so nothing outlives
// what it uses and the next session starts with nothing of this one registered.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace Engine {
class Application;
class FrameClock;
class Renderer;
class SdlRenderer;
class Input;
class FontLibrary;
class GameObject;
class KeyValueStore;
class SharedState;
}  // namespace Engine
namespace Engine::UI {
class EventSystem;
class UIRenderer;
}  // namespace Engine::UI

namespace Kestrel {
class BattlePort;
class PictureCache;
}  // namespace Kestrel

namespace Kestrel::Scenes {

struct SessionOptions {
    std::filesystem::path assetsDir;
    std::filesystem::path dataDir;                 // where the store lives; empty: an in-memory store
    std::shared_ptr<Engine::KeyValueStore> store;  // overrides dataDir's store when set (tests)
    bool headless = true;
    bool offscreenRenderer = false;  // headless screenshots need one
    std::string audioOut;            // WAV of everything the mixer produced
    // Headless with no WAV and no pictures nobody hears the sound, so the clips of files load
    // their lengths alone; this decodes them as a player's game does (benchmarks of its memory
    // and of its decode waits).
    bool decodeUnheard = false;
    std::filesystem::path settingsFile;  // service settings; empty: the config dir's or the defaults
    // The lane key bindings, read at start and written by the Keys screen; empty: the default keys,
    // kept in memory only.
    std::filesystem::path keysFile;
    // The sound card's buffer in frames (256..2048); empty: the store's "AudioBufferFrames", 512
    // when that is absent or out of range.
    std::optional<int> audioBufferFrames;
    float databaseExtraDelay = 0;
    bool developmentControls = false;
    // Overrides the frame clock (tests: slow or uneven frames); else the fixed step headless, the
    // real clock in the window.
    std::function<std::unique_ptr<Engine::FrameClock>()> clock;
};

class GameSession {
public:
    // Headless sessions run on a fixed 1/60 s step; `externalRenderer` is the window's (else an
    // offscreen one is made when asked).
    explicit GameSession(SessionOptions options, Engine::Renderer* externalRenderer = nullptr,
                         Engine::Input* externalInput = nullptr);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Registers the scenes and loads scene 0, as the program's start does.
    void Start();

    void RunFrame();
    void RunFrames(int count);
    void RunSeconds(double seconds);
    // Runs frames until `done` holds or `maxSeconds` pass; false on time-out.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);

    // The lobby is up and takes taps: its top bar is there and the start-up's loading screen is gone
    // (it stays until the cold start's advertisement has closed).
    bool LobbyShown() const;

    // Finds an active object by path from a root: "Root/Child/Grandchild".
    Engine::GameObject* Find(const std::string& path) const;
    // A pointer press and release at the centre of the object's rectangle, as a tap.
    bool Click(const std::string& path);
    bool Tap(Engine::Vector2 canvasPoint);

    // Draws the next frame and writes it as PNG; needs a renderer.
    bool Screenshot(const std::string& pngPath);

    Engine::Application& app() { return *app_; }
    Engine::SharedState& shared() { return *shared_; }
    Engine::Input& input() { return *input_; }
    Engine::UI::EventSystem& events() { return *eventSystem_; }
    Engine::Renderer* renderer() const { return renderer_; }
    const SessionOptions& options() const { return options_; }

private:
    SessionOptions options_;
    int battleWatch_ = -1;
    std::unique_ptr<Engine::SharedState> shared_;
    std::unique_ptr<Engine::Application> app_;
    std::unique_ptr<Engine::SdlRenderer> offscreen_;
    std::unique_ptr<Engine::Input> ownedInput_;
    std::unique_ptr<Engine::FontLibrary> fonts_;
    std::unique_ptr<PictureCache> pictures_;  // made with the renderer, dropped before it
    std::unique_ptr<Engine::UI::EventSystem> eventSystem_;
    std::unique_ptr<Engine::UI::UIRenderer> uiRenderer_;
    Engine::Renderer* renderer_ = nullptr;
    Engine::Input* input_ = nullptr;
    int nextTouchId_ = 40;
    std::unique_ptr<BattlePort> battlePort_;
};

}  // namespace Kestrel::Scenes
