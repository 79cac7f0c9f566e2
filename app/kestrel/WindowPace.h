#pragma once
// How far apart a game's frames come in its window: the frame pace (Engine::FramePace) told what
// holds it up (a battle under way or a screen timed to the frame: the full rate; tweens on their
// way to an end: no resting) and when something timed is next due (a routine's timed wait, a
// delayed call, a service's timer, a tween's start, work handed to the main thread), so that a
// resting window wakes just then. A tween that loops
// forever is decoration: the screen it is on rests like the lobby.
#include "engine/platform/FramePace.h"

union SDL_Event;

namespace Engine {
class Application;
}

namespace Kestrel::App {

class WindowPace {
public:
    explicit WindowPace(Engine::Application& app) : app_(app) {}

    // A person's touch, key or mouse move, or a change to the window, now.
    void Input();
    // An event from the window: Input() when it is one of those.
    void Heard(const SDL_Event& e);
    // After each frame: whether it put a new picture on screen.
    void Framed(bool presented) { pace_.Framed(presented); }
    // Whether the frames come at the resting pace now.
    bool Resting() const;
    // The wait after a frame with `left` seconds of its frame time left.
    Engine::FramePace::Wait Next(double left) const;

    Engine::FramePace::Hold Hold() const;
    // Seconds from now until the next timed thing is due; infinity when nothing is.
    double SecondsUntilDue() const;

private:
    Engine::Application& app_;
    Engine::FramePace pace_;
};

}  // namespace Kestrel::App
