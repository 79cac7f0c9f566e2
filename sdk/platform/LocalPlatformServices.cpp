/*
 * Answers a dependency check with the status named in the settings, after a delay spent on a
 * worker thread. One name table serves both directions of the status conversion. A configured
 * start error is thrown to the caller before a worker exists, so the callback is not called in
 * that case.
 */
#include "sdk/platform/LocalPlatformServices.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"

namespace CorvidTeam::Sdk {
namespace {
// Indexed by the numeric value of DependencyStatus, so the order must match the enum: 3 gives
// "UNAVAILABLE_MISSING".
constexpr const char* NAMES[] = {"AVAILABLE",
                                 "UNAVAILABLE_DISABLED",
                                 "UNAVAILABLE_INVALID",
                                 "UNAVAILABLE_MISSING",
                                 "UNAVAILABLE_PERMISSION",
                                 "UNAVAILABLE_UPDATE_REQUIRED",
                                 "UNAVAILABLE_UPDATING",
                                 "UNAVAILABLE_OTHER"};
}

const char* IPlatformServices::StatusName(DependencyStatus status) {
    const int i = int(status);
    return i >= 0 && i < int(std::size(NAMES)) ? NAMES[i] : "UNAVAILABLE_OTHER";
}

std::optional<IPlatformServices::DependencyStatus> IPlatformServices::StatusFromName(
    const std::string& name) {
    for (int i = 0; i < int(std::size(NAMES)); ++i)
        if (name == NAMES[i]) return DependencyStatus(i);
    return std::nullopt;
}

void LocalPlatformServices::CheckAndFixDependencies(
    std::function<void(DependencyStatus)> onCompleteOnWorker) {
    if (!settings_.startError.empty()) throw std::runtime_error(settings_.startError);
    auto status = StatusFromName(settings_.status);
    if (!status) {
        Engine::Log::Warningf("PlatformServices", "unknown dependency status \"{}\" in the settings",
                              settings_.status);
        status = DependencyStatus::UnavailableOther;
    }
    const auto delay = std::chrono::duration<double>(settings_.latencySeconds);
    // The delay and status are captured by value, so the worker does not read settings_, which the
    // owner can change meanwhile.
    workers_.Run(
        [delay, status = *status, fn = std::move(onCompleteOnWorker)](const std::atomic<bool>& cancelled) {
            const auto end = std::chrono::steady_clock::now() + delay;
            // Waits in short slices so that a cancellation is noticed soon; a cancelled check ends
            // without calling back. A delay of zero skips the loop.
            while (std::chrono::steady_clock::now() < end) {
                if (cancelled) return;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            if (fn) fn(status);
        });
}

}  // namespace CorvidTeam::Sdk
