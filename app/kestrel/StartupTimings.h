#pragma once
// Where a headless start-up spends its wall time (--timings): the steps from the program's start
// to the lobby and out again, printed as one JSON line on stderr. The lobby's moment is also given
// on the system clock, so a script that noted when it spawned the program can measure the whole
// start-up, the loading of the program's libraries included (scripts/startup-time.py).
//   {"timings":{"startedAtUnixMs":...,"lobbyAtUnixMs":...,"frames":373,"simulatedSeconds":6.22,
//    "decodeWaits":0,"phases":{"session":31.2,"sceneBuilds":88.0,"loadingScreen":40.1,"teardown":9.3},
//    "longestFramesMs":[61.2,20.3,...]}}
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Kestrel::App {

class StartupTimings {
public:
    // How many of the first frames are named one by one; the scenes are built in them.
    static constexpr int FIRST_FRAMES = 3;

    StartupTimings();  // the clock starts here

    // Ends the phase that began at the previous mark (or at the start).
    void Mark(std::string phase);
    // A frame that took `ms`; the first FIRST_FRAMES together make one phase, and the longest
    // few are listed.
    void Frame(double ms);
    void LobbyShown(double simulatedSeconds);
    void SetDecodeWaits(uint64_t waits) { decodeWaits_ = waits; }

    std::string ToJson() const;

private:
    using Clock = std::chrono::steady_clock;
    double MsSince(Clock::time_point from) const;

    Clock::time_point start_;
    Clock::time_point last_;
    int64_t startedAtUnixMs_ = 0;
    int64_t lobbyAtUnixMs_ = 0;
    double simulatedSeconds_ = 0;
    int frames_ = 0;
    uint64_t decodeWaits_ = 0;
    std::vector<std::pair<std::string, double>> phases_;
    std::vector<double> frameMs_;
};

}  // namespace Kestrel::App
