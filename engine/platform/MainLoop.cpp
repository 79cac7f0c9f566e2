#include "engine/platform/MainLoop.h"

#include <SDL.h>

#include "engine/core/Time.h"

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
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    for (;;) {
        const Uint64 start = SDL_GetPerformanceCounter();
        if (!loop->Frame()) return loop->ExitCode();
        // Cap at the target frame rate even where vsync is off. A frame that overran is told so
        // (a resting loop still waits out its longer frame time).
        const int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
        const double elapsed = double(SDL_GetPerformanceCounter() - start) / double(frequency);
        loop->Idle(1.0 / fps - elapsed);
    }
}
#endif

}  // namespace Engine
