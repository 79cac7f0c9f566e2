#include "engine/platform/Reachability.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#endif

#include <chrono>
#include <mutex>

namespace Engine {
namespace {
std::mutex g_mutex;
std::optional<Reachability::Status> g_override;
// Screens ask every frame; the interface list only changes on a human time scale.
std::optional<Reachability::Status> g_cached;
std::chrono::steady_clock::time_point g_cachedAt;
constexpr auto CACHE_FOR = std::chrono::seconds(1);
}  // namespace

#if defined(__EMSCRIPTEN__)
// In the browser the page has no interfaces to read; the browser says whether it is online.
Reachability::Status Reachability::ReadInterfaces() {
    // clang-format off
    const int online = MAIN_THREAD_EM_ASM_INT({ return navigator.onLine ? 1 : 0; });
    // clang-format on
    return online ? Status::ReachableViaLocalAreaNetwork : Status::NotReachable;
}
#else
Reachability::Status Reachability::ReadInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return Status::NotReachable;
    Status status = Status::NotReachable;
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        // An entry may come without an address, and its family could not be read then.
        if (!it->ifa_addr) continue;
        const int family = it->ifa_addr->sa_family;
        // A network card is also listed with link-level entries, which say nothing about having an
        // IP address.
        if (family != AF_INET && family != AF_INET6) continue;
        if (!(it->ifa_flags & IFF_UP) || (it->ifa_flags & IFF_LOOPBACK)) continue;
        status = Status::ReachableViaLocalAreaNetwork;
        break;
    }
    freeifaddrs(list);
    return status;
}
#endif

Reachability::Status Reachability::Current() {
    std::lock_guard lock(g_mutex);
    // The pin leaves the cache as it was, so lifting it within a second can bring back the earlier
    // reading.
    if (g_override) return *g_override;
    const auto now = std::chrono::steady_clock::now();
    // A reading taken at 10.0 s serves calls up to just before 11.0 s. The steady clock keeps this
    // true when the system date is changed.
    if (!g_cached || now - g_cachedAt >= CACHE_FOR) {
        g_cached = ReadInterfaces();
        g_cachedAt = now;
    }
    return *g_cached;
}

void Reachability::SetOverride(std::optional<Status> status) {
    std::lock_guard lock(g_mutex);
    g_override = status;
}

std::optional<Reachability::Status> Reachability::Override() {
    std::lock_guard lock(g_mutex);
    return g_override;
}

}  // namespace Engine
