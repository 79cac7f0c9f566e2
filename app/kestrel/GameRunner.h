#pragma once
// Runs the game loop headless (fixed step) or in a window, as the options say.
#include "app/kestrel/CommandLine.h"

namespace Kestrel::App {

class GameRunner {
public:
    explicit GameRunner(Options options) : options_(std::move(options)) {}
    int Run();

private:
    int RunHeadless();
    Options options_;
};

}  // namespace Kestrel::App
