#pragma once
// When the next frame is due, so that frames come at a steady rate: each is due one frame time
// after the one before was due, not after it ended, so a frame that ran late is made up by a
// shorter wait before the next (the rate holds, not a frame time plus every overrun). A frame
// that starts more than a frame time late (the machine stalled, or a longer wait on purpose,
// a screen at rest) starts the count again from itself: there is no burst of frames to catch up.
// Times are seconds on any one clock.
namespace Engine {

class FrameSchedule {
public:
    // A frame starts at `now`.
    void Started(double now, double frameSeconds) {
        if (!started_ || now - due_ > frameSeconds) due_ = now;
        started_ = true;
    }
    // Seconds from `now` until the next frame is due (negative when it is late already); the
    // next frame is then due one frame time after this one was.
    double Left(double now, double frameSeconds) {
        due_ += frameSeconds;
        return due_ - now;
    }

private:
    double due_ = 0;
    bool started_ = false;
};

}  // namespace Engine
