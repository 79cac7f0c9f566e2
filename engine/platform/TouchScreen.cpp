#include "engine/platform/TouchScreen.h"

#include <atomic>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

namespace Engine {
namespace {
// -1: the platform's answer; 0 or 1: the override.
std::atomic<int> g_override{-1};
}  // namespace

bool TouchScreen::IsPrimaryInput() {
    if (const int o = g_override.load(); o >= 0) return o == 1;
#if defined(__EMSCRIPTEN__)
    // A coarse main pointer is a finger.
    // clang-format off
    return MAIN_THREAD_EM_ASM_INT({ return matchMedia('(pointer: coarse)').matches ? 1 : 0; }) == 1;
    // clang-format on
#else
    return false;
#endif
}

void TouchScreen::SetOverride(std::optional<bool> touch) {
    g_override = touch ? int(*touch) : -1;
}

}  // namespace Engine
