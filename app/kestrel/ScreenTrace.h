#pragma once
// What a person watching the game run in the window would note, as JSON lines on stderr: one line
// whenever the battle's state, the screen in front, a full-screen advertisement or the buttons on
// offer change, with the HUD's remaining time and where each of those buttons sits in window
// pixels. Scripts that drive the window with real mouse and key events (the window tests) read
// it to know when and where to click, instead of guessing how long a loaded machine takes.
//   {"t":12.40,"battle":"Paused","screen":"pause","ad":false,"ads":1,"timer":"00:52",
//    "buttons":{"resume":[270,449],"restart":[270,539],"home":[270,629]}}
// In the free game the line also says whether the window's frames come at the resting pace
// ("rest":true: nobody has touched it for a while) and changes when that does.
// Screens: "offline" (the no-connection panel over everything), "lobby" (ready for a tap: its
// loading screen gone), "settings", "keys", "practice" (the practice set-up), "pause",
// "win", "lose", or "" (a battle running, or something still loading).
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

namespace Engine {
class Window;
}

namespace Kestrel::Scenes {
class GameSession;
}

namespace Kestrel::App {

class ScreenTrace {
public:
    ScreenTrace(Scenes::GameSession& session, Engine::Window& window, std::FILE* out = stderr);
    ~ScreenTrace();
    // Adds the window loop's pace to every line from now on.
    void ShowPace(std::function<bool()> resting) { resting_ = std::move(resting); }
    ScreenTrace(const ScreenTrace&) = delete;
    ScreenTrace& operator=(const ScreenTrace&) = delete;

private:
    void Step();
    std::string Buttons() const;

    Scenes::GameSession& session_;
    Engine::Window& window_;
    std::FILE* out_;
    int participant_ = -1;
    bool adUp_ = false;
    int ads_ = 0;
    std::function<bool()> resting_;
    std::string last_;  // what the previous line said, without its time and timer
};

}  // namespace Kestrel::App
