#include "engine/platform/Vibration.h"

#include <SDL.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

#include "engine/core/Time.h"

namespace Engine {
namespace {
std::vector<VibrationService::Request> g_requests;
bool g_hardware = false;
SDL_GameController* g_controller = nullptr;

SDL_GameController* Controller() {
    if (!g_hardware) return nullptr;
    // The open controller is reused while attached; once it is unplugged, the next call searches
    // again and takes the first that opens.
    if (g_controller && SDL_GameControllerGetAttached(g_controller)) return g_controller;
    g_controller = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i)) {
            g_controller = SDL_GameControllerOpen(i);
            if (g_controller) break;
        }
    }
    return g_controller;
}
}  // namespace

void VibrationService::Vibrate(int64_t milliseconds) {
    if (g_requests.capacity() < kKeptRequests) g_requests.reserve(kKeptRequests);
    // Full: the older half goes at once, so the cost is spread and nothing is allocated.
    if (g_requests.size() == kKeptRequests)
        g_requests.erase(g_requests.begin(), g_requests.begin() + ptrdiff_t(kKeptRequests / 2));
    g_requests.push_back({milliseconds, Time::frameCount()});
#if defined(__EMSCRIPTEN__)
    // A phone's own motor, where the browser has one (a browser without does nothing).
    if (g_hardware) {
        // clang-format off
        MAIN_THREAD_ASYNC_EM_ASM({ if (navigator.vibrate) navigator.vibrate($0); }, int(milliseconds > 0 ? milliseconds : 0));
        // clang-format on
    }
#endif
    if (SDL_GameController* c = Controller())
        SDL_GameControllerRumble(c, 0x6000, 0xA000, Uint32(milliseconds > 0 ? milliseconds : 0));
}

void VibrationService::VibratePattern(const std::vector<int64_t>& pattern, int /*repeat*/) {
    // Odd entries are the vibrating spans; rumble once for their sum.
    int64_t total = 0;
    // For {0, 100, 50, 200} this adds 100 and 200 to give 300; the pauses are left out. An empty
    // pattern gives 0 and is still recorded.
    for (size_t i = 1; i < pattern.size(); i += 2) total += pattern[i];
    Vibrate(total);
}

void VibrationService::Cancel() {
#if defined(__EMSCRIPTEN__)
    if (g_hardware) {
        // clang-format off
        MAIN_THREAD_ASYNC_EM_ASM({ if (navigator.vibrate) navigator.vibrate(0); });
        // clang-format on
    }
#endif
    if (SDL_GameController* c = Controller()) SDL_GameControllerRumble(c, 0, 0, 0);
}

void VibrationService::SetHardwareEnabled(bool enabled) {
    g_hardware = enabled;
    if (enabled) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

const std::vector<VibrationService::Request>& VibrationService::Requests() {
    return g_requests;
}
void VibrationService::ClearRequests() {
    g_requests.clear();
}

}  // namespace Engine
