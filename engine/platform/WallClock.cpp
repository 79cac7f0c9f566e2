/*
 * Takes UTC from the system clock or, once pinned, from the pinned date plus the unscaled time
 * passed since. Local time is derived from UTC with a fixed offset if one is set, else with the
 * machine's zone. Set stores the date and the unscaled time together, because UtcNow needs both;
 * Reset drops the pin and the fixed offset.
 */
#include "engine/platform/WallClock.h"

#include <chrono>
#include <ctime>

#include "engine/core/Time.h"

namespace Engine {
namespace {
std::optional<DateTime> g_pinnedUtc;
int64_t g_pinnedAtUnscaledNs = 0;
std::optional<int> g_localOffsetMinutes;

int64_t MachineOffsetSeconds(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    // Seconds east of UTC, daylight saving included, so the result depends on the moment asked
    // about.
    return local.tm_gmtoff;
}
}  // namespace

DateTime WallClock::UtcNow() {
    if (g_pinnedUtc) {
        int64_t elapsedNs = Time::unscaledNanoseconds() - g_pinnedAtUnscaledNs;
        // A tick is 100 ns: 1.5 s passed is 1,500,000,000 ns, or 15,000,000 ticks.
        return DateTime(g_pinnedUtc->Ticks() + elapsedNs / 100, DateTimeKind::Utc);
    }
    return DateTime::FromSysTime(std::chrono::system_clock::now(), DateTimeKind::Utc);
}

DateTime WallClock::LocalNow() {
    return ToLocal(UtcNow());
}

void WallClock::Set(DateTime utc) {
    g_pinnedUtc = utc.WithKind(DateTimeKind::Utc);
    g_pinnedAtUnscaledNs = Time::unscaledNanoseconds();
}

void WallClock::SetLocalOffsetMinutes(std::optional<int> minutes) {
    g_localOffsetMinutes = minutes;
}

void WallClock::Reset() {
    g_pinnedUtc.reset();
    g_localOffsetMinutes.reset();
}

bool WallClock::IsSet() {
    return g_pinnedUtc.has_value();
}

DateTime WallClock::ToLocal(DateTime utc) {
    // An offset of 120 minutes is 7200 s, so 12:00 UTC becomes 14:00 local; west of UTC it is
    // negative.
    int64_t offset = g_localOffsetMinutes ? int64_t(*g_localOffsetMinutes) * 60
                                          : MachineOffsetSeconds(int64_t(utc.ToUnixSeconds()));
    return DateTime(utc.Ticks() + offset * DateTime::TicksPerSecond, DateTimeKind::Local);
}

DateTime WallClock::ToUtc(DateTime local) {
    int64_t offset = g_localOffsetMinutes ? int64_t(*g_localOffsetMinutes) * 60
                                          : MachineOffsetSeconds(int64_t(local.ToUnixSeconds()));
    return DateTime(local.Ticks() - offset * DateTime::TicksPerSecond, DateTimeKind::Utc);
}

}  // namespace Engine
