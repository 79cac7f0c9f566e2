#pragma once
// Shared by the service tests: a fresh data directory, a pinned calendar and network, and a
// way to run frames until an answer from a worker thread arrives.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/WallClock.h"

namespace SdkTest {

class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("kestrel-sdk-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A 2024 spring day, UTC, with local time equal to UTC.
inline Engine::DateTime Noon() {
    return Engine::DateTime(2024, 4, 10, 12, 0, 0, Engine::DateTimeKind::Utc);
}

struct Environment {
    Environment() {
        Engine::WallClock::Set(Noon());
        Engine::WallClock::SetLocalOffsetMinutes(0);
        Engine::Reachability::SetOverride(Engine::Reachability::Status::ReachableViaLocalAreaNetwork);
    }
    ~Environment() {
        Engine::WallClock::Reset();
        Engine::Reachability::SetOverride(std::nullopt);
    }
};

// Runs frames until `done` holds or `realSeconds` of real time have passed; false on time-out.
// Each frame sleeps a millisecond so that worker threads get on, so waits of long game time take
// seconds: the limit only guards against a hang, and is far above what a loaded machine needs.
inline bool RunUntil(Engine::Application& app, const std::function<bool()>& done,
                     double realSeconds = 120.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        app.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace SdkTest
