#pragma once
// The game in a window as the frame loop runs it: the window, its input, the session, and what a
// frame does around the session's own (platform events, timed screenshots, the time limit).
// Everything a frame touches lives here, so the browser's page can keep it between frames.
// A screen nobody has touched for a few seconds rests, and one whose picture has not changed is
// still: their frames come further apart (WindowPace), or at once when an event comes or
// something timed is due, so an idle game costs little. A battle always runs at the full rate.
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
class SongDrop;
class WindowEventPump;
class WindowPace;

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
    int ExitCode() const override;

    // Whether the frames come at the resting pace now (the screen trace says so).
    bool Resting() const;
    // Drops `paths` on the window as a person would (--drop), once the lobby takes taps.
    void DropOnceLobbyShows(std::vector<std::string> paths) { scriptedDrops_ = std::move(paths); }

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
    std::unique_ptr<WindowPace> pace_;
    // Song folders and archives dropped on the window go into My Songs.
    std::unique_ptr<SongDrop> drop_;
    std::vector<std::string> scriptedDrops_;
};

}  // namespace Kestrel::App
