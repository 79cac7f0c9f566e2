#pragma once
// Whether the device can reach the network. On the desktop it reads the system's interfaces
// (an interface that is up, is not loopback and has an address counts); tests pin it.
#include <optional>

namespace Engine {

class Reachability {
public:
    enum class Status {
        NotReachable = 0,
        ReachableViaCarrierDataNetwork = 1,
        ReachableViaLocalAreaNetwork = 2
    };

    static Status Current();
    static bool IsReachable() { return Current() != Status::NotReachable; }

    // Pins the answer (tests, `--offline`); nullopt goes back to the system's interfaces.
    static void SetOverride(std::optional<Status> status);
    static std::optional<Status> Override();

    // What the interfaces say right now, ignoring the override and the short cache.
    static Status ReadInterfaces();
};

}  // namespace Engine
