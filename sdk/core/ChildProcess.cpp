/*
 * Starts a program without waiting for it and checks whether a program can be found in PATH. A
 * browser build starts nothing.
 */
#include "sdk/core/ChildProcess.h"

#include <unistd.h>
#if !defined(__EMSCRIPTEN__)
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

extern char** environ;

namespace CorvidTeam::Sdk {

bool ChildProcess::Spawn(const std::vector<std::string>& argv) {
#if defined(__EMSCRIPTEN__)
    (void)argv;
    return false;  // a page starts no programs
#else
    if (argv.empty()) return false;
    // posix_spawnp takes non-const char pointers, so they point into these copies, which outlive
    // the call; the list must end with a null.
    std::vector<std::string> copies = argv;
    std::vector<char*> args;
    for (auto& a : copies) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // Waiting for the child keeps it from staying a zombie. The detached thread lets the caller go
    // on; the exit status is dropped.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
#endif
}

bool ChildProcess::InPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        const auto candidate = std::filesystem::path(dir) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return true;
    }
    return false;
}

}  // namespace CorvidTeam::Sdk
