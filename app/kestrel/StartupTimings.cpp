/*
 * Cuts the start-up into phases, each the time between two successive marks on the steady clock,
 * and formats them as JSON on request. Frame and LobbyShown set marks of their own, so the order
 * of calls decides what a phase covers.
 */
#include "app/kestrel/StartupTimings.h"

#include <algorithm>
#include <functional>

#include <fmt/format.h>

namespace Kestrel::App {
namespace {
int64_t UnixMsNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

StartupTimings::StartupTimings() : start_(Clock::now()), last_(start_), startedAtUnixMs_(UnixMsNow()) {}

double StartupTimings::MsSince(Clock::time_point from) const {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

void StartupTimings::Mark(std::string phase) {
    phases_.emplace_back(std::move(phase), MsSince(last_));
    last_ = Clock::now();
}

void StartupTimings::Frame(double ms) {
    ++frames_;
    frameMs_.push_back(ms);
    // Tested for equality, so the phase is closed once, on the third frame, and later frames are
    // only recorded.
    if (frames_ == FIRST_FRAMES) Mark("sceneBuilds");
}

void StartupTimings::LobbyShown(double simulatedSeconds) {
    lobbyAtUnixMs_ = UnixMsNow();
    simulatedSeconds_ = simulatedSeconds;
    Mark("loadingScreen");
}

std::string StartupTimings::ToJson() const {
    std::string phases;
    for (const auto& [name, ms] : phases_)
        phases += fmt::format("{}\"{}\":{:.1f}", phases.empty() ? "" : ",", name, ms);
    std::vector<double> longest = frameMs_;
    std::sort(longest.begin(), longest.end(), std::greater<>());
    // The minimum keeps resize from padding a short list with zeros: 2 frames list 2 times, 300
    // list the longest 5.
    longest.resize(std::min<size_t>(longest.size(), 5));
    std::string frames;
    for (double ms : longest) frames += fmt::format("{}{:.1f}", frames.empty() ? "" : ",", ms);
    // A doubled brace is fmt's escape for a literal one, so {{{}}} prints the phases inside one
    // pair of braces.
    return fmt::format(
        "{{\"timings\":{{\"startedAtUnixMs\":{},\"lobbyAtUnixMs\":{},\"frames\":{},\"simulatedSeconds\":{:."
        "2f},"
        "\"decodeWaits\":{},\"phases\":{{{}}},\"longestFramesMs\":[{}]}}}}",
        startedAtUnixMs_, lobbyAtUnixMs_, frames_, simulatedSeconds_, decodeWaits_, phases, frames);
}

}  // namespace Kestrel::App
