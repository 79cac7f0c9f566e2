#pragma once
// The game in a window as the frame loop runs it: the window, its input, the session, and what a
// frame does around the session's own (platform events, timed screenshots, the time limit).
// Everything a frame touches lives here, so the browser's page can keep it between frames.
// A screen that has not changed for a while (a still lobby, a popup waiting for a tap) is still:
// its frames present nothing, and they come STILL_FRAME_SECONDS apart, or at once when an event
// comes, until the picture changes again; an idle game costs almost nothing.
#include <memory>
#include <optional>
#include <vector>

#include "app/kestrel/CommandLine.h"
#include "engine/input/Input.h"
#include "engine/platform/MainLoop.h"
#include "game/flow/GameSession.h"

namespace Engine {
class SdlInputSource;
class Window;
}  // namespace Engine

namespace Kestrel::App {

class ScreenTrace;
class WindowEventPump;

class WindowGame final : public Engine::FrameLoop {
public:
    // Null, with a message on stderr, when no window can be opened.
    static std::unique_ptr<WindowGame> Open(Scenes::SessionOptions options, std::vector<Screenshot> shots,
                                            std::optional<double> seconds);
    ~WindowGame() override;

    Scenes::GameSession& session() { return *session_; }
    // Writes what is on screen to stderr from the next frame on (--trace).
    void TraceScreen();
    void Start();
    bool Frame() override;
    void Idle(double seconds) override;
    int ExitCode() const override { return screenshotFailures_ == 0 ? 0 : 1; }

    // Unchanged frames in a row after which the screen counts as still (a clock on screen changes
    // once a second); screens timed to the frame hold the full rate (Application::SetFullFrameRateHeld).
    static constexpr int STILL_AFTER_FRAMES = 12;
    static constexpr double STILL_FRAME_SECONDS = 0.1;

private:
    WindowGame() = default;

    std::unique_ptr<Engine::Window> window_;
    Engine::Input input_;
    std::unique_ptr<Engine::SdlInputSource> inputSource_;
    std::unique_ptr<Scenes::GameSession> session_;
    std::unique_ptr<WindowEventPump> events_;
    std::unique_ptr<ScreenTrace> trace_;
    std::vector<Screenshot> shots_;  // by time
    size_t nextShot_ = 0;
    int screenshotFailures_ = 0;
    std::optional<double> seconds_;
    int stillFrames_ = 0;  // frames in a row that presented nothing new
};

}  // namespace Kestrel::App
