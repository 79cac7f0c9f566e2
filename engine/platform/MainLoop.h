#pragma once
// The window's frame loop. On the desktop it calls the frame, then sleeps out the rest of the
// frame's time at the target rate (vsync may be off), and ends the loop's owner when it is done.
// In the browser the page's animation frames call it instead, since a page must return to the
// browser between frames: there Run returns at once and the loop lives on with the page.
#include <memory>

namespace Engine {

// What runs once a frame; Frame returns false to end the loop.
class FrameLoop {
public:
    virtual ~FrameLoop() = default;
    virtual bool Frame() = 0;
    // Waits out the rest of a frame on the desktop (a window may take its input meanwhile);
    // `seconds` is negative when the frame took longer than its time.
    virtual void Idle(double seconds);
    // The program's exit code once the loop has ended.
    virtual int ExitCode() const { return 0; }
};

class MainLoop {
public:
    // The loop's exit code; in the browser 0 at once, the loop running on with the page.
    static int Run(std::unique_ptr<FrameLoop> loop);
};

}  // namespace Engine
