#pragma once
// How far apart a window's frames come, so that a screen nobody is using costs little:
// - in use (a touch, key, mouse move or window change in the last REST_AFTER_SECONDS), with
//   something on its way (a popup's pop-in, coins flying), or held at the full rate (a battle, a
//   screen timed to the frame): a frame every frame time;
// - resting (left alone that long): the ambient motion (the characters' idle loops, a clock)
//   steps AMBIENT_FRAME_SECONDS apart, 4 poses a second, which still reads as a stage breathing
//   slowly (a loop of 1-2 s keeps 4-8 poses) for a fifteenth of the drawing (each step redraws
//   both characters: about 10 ms of software GL here, so 6 a second measured 12 % of a core on
//   a quiet machine and 4 a second 8 %);
// - still (the last STILL_AFTER_FRAMES frames put nothing new on screen): STILL_FRAME_SECONDS
//   apart, which is how soon a clock's new second shows.
// A resting or still wait ends at the first event, whose frame runs at once, and an input brings
// the full rate back from that frame on. It also ends when something timed is due (a routine's
// timed wait, a delayed call, a tween's start), so that what counts seconds (the pause screen's
// advertisement after 16 of them) counts them as exactly at rest as in use: at a fixed step it
// would end up to a whole step late, every time. Times are seconds on the loop's own clock.
#include <limits>

namespace Engine {

class FramePace {
public:
    static constexpr double REST_AFTER_SECONDS = 4.0;
    static constexpr double AMBIENT_FRAME_SECONDS = 1.0 / 4.0;
    static constexpr int STILL_AFTER_FRAMES = 12;
    static constexpr double STILL_FRAME_SECONDS = 0.1;

    // What a frame tells the pace besides its picture.
    enum class Hold {
        None,
        Motion,    // something is on its way: no resting, but an unchanged picture is still still
        FullRate,  // every frame at the full rate, changed or not
    };

    struct Wait {
        double seconds = 0;       // from the end of the frame; 0 or less: none
        bool untilEvent = false;  // an event ends it early
    };

    // A touch, key, mouse move or window change at `now`.
    void Input(double now) { lastInput_ = now; }
    // After each frame: whether it put a new picture on screen.
    void Framed(bool presented) { unchangedFrames_ = presented ? 0 : unchangedFrames_ + 1; }

    bool Resting(double now, Hold hold) const {
        return hold == Hold::None && now - lastInput_ >= REST_AFTER_SECONDS;
    }
    bool Still(Hold hold) const { return hold != Hold::FullRate && unchangedFrames_ >= STILL_AFTER_FRAMES; }

    // The wait after a frame at `now` with `left` seconds of its frame time `frameSeconds` left
    // (negative when it overran): a longer frame time at rest or while still, counted from the
    // frame's start, so a slow frame does not bring the full rate back, and ending `dueSeconds`
    // from now when something timed is due before.
    Wait Next(double now, double left, double frameSeconds, Hold hold,
              double dueSeconds = std::numeric_limits<double>::infinity()) const;

private:
    double lastInput_ = 0;
    int unchangedFrames_ = 0;
};

}  // namespace Engine
