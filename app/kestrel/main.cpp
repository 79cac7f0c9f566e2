// The game's entry point: parses the command line and runs the game headless or in a window.
#include <cstdio>

#include "app/kestrel/CommandLine.h"
#include "app/kestrel/GameRunner.h"

int main(int argc, char** argv) {
    Kestrel::App::CommandLine cli;
    auto parsed = cli.Parse(argc, argv);
    if (!parsed.ok) {
        std::fputs(parsed.message.c_str(), stderr);
        std::fputs(Kestrel::App::CommandLine::Usage().c_str(), stderr);
        return 2;
    }
    if (cli.options().help) {
        std::fputs(Kestrel::App::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    return Kestrel::App::GameRunner(cli.options(), argv[0]).Run();
}
