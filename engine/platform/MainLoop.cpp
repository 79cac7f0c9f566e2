#include "engine/platform/MainLoop.h"

#include <SDL.h>

#include "engine/core/Time.h"
#include "engine/platform/FrameSchedule.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

namespace Engine {

void FrameLoop::Idle(double seconds) {
    if (seconds > 0) SDL_Delay(Uint32(seconds * 1000.0));
}

#if defined(__EMSCRIPTEN__)
namespace {
// The page's loop, alive as long as the page; a loop that ends stops being called.
std::unique_ptr<FrameLoop> pageLoop;

void PageFrame() {
    if (pageLoop && !pageLoop->Frame()) {
        emscripten_cancel_main_loop();
        pageLoop.reset();
    }
}
}  // namespace

int MainLoop::Run(std::unique_ptr<FrameLoop> loop) {
    pageLoop = std::move(loop);
    // 0 frames a second: the browser's animation frames, at the display's own rate. The stack is
    // not kept (no simulated infinite loop): everything a frame uses lives in the loop object.
    emscripten_set_main_loop(PageFrame, 0, 0);
    return 0;
}
#else
int MainLoop::Run(std::unique_ptr<FrameLoop> loop) {
    const double frequency = double(SDL_GetPerformanceFrequency());
    const auto seconds = [frequency] { return double(SDL_GetPerformanceCounter()) / frequency; };
    FrameSchedule schedule;
    for (;;) {
        // Cap at the target frame rate even where vsync is off (no display without a GPU waits
        // for one), on a schedule that makes up for a late frame. A frame that overran is told
        // so (a resting loop still waits out its longer frame time).
        const int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
        schedule.Started(seconds(), 1.0 / fps);
        if (!loop->Frame()) return loop->ExitCode();
        loop->Idle(schedule.Left(seconds(), 1.0 / fps));
    }
}
#endif

}  // namespace Engine
