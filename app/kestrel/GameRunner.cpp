#include "app/kestrel/GameRunner.h"

#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Kestrel::App {

int GameRunner::Run() {
    Engine::Log::SetEnabled(options_.log);
    if (options_.headless) return RunHeadless();
    std::puts("kestrel: the game's scenes are not built yet, so there is no window to open.\n"
              "Try `kestrel --headless --seconds 5` to run the frame loop.");
    return 0;
}

int GameRunner::RunHeadless() {
    Engine::Application app(std::make_unique<Engine::FixedStepClock>(60));
    const double seconds = options_.seconds.value_or(10.0);
    app.RunSeconds(seconds);
    std::printf("kestrel: ran %lld frames (%.3f simulated seconds)\n", (long long)Engine::Time::frameCount(),
                Engine::Time::unscaledTimeAsDouble());
    return 0;
}

}  // namespace Kestrel::App
