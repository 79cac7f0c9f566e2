/*
 * Converts between UTC date values and their text form, down to the millisecond.
 */
#include "sdk/core/IsoTime.h"

#include <cstdio>

#include <fmt/format.h>

#include "engine/platform/WallClock.h"

namespace CorvidTeam::Sdk {

std::string IsoTime::Format(const Engine::DateTime& utc) {
    // There are 10,000 ticks in a millisecond, so 2,509,999 ticks past the second give 250; the
    // rest is cut off, not rounded.
    const int ms = int((utc.Ticks() % Engine::DateTime::TicksPerSecond) / 10'000);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.Year(), utc.Month(), utc.Day(),
                       utc.Hour(), utc.Minute(), utc.Second(), ms);
}

std::optional<Engine::DateTime> IsoTime::Parse(std::string_view text) {
    int y, mo, d, h, mi, s, ms = 0;
    const std::string copy(text);
    char z = 0;
    // The first pattern needs all 8 fields. Text without a fraction stops it at the '.', with ms
    // still 0, and the second pattern then reads 7. If a fraction is there but no letter follows,
    // the second puts '.' into z, which the next check rejects.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3d%c", &y, &mo, &d, &h, &mi, &s, &ms, &z) != 8 &&
        std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &z) != 7)
        return std::nullopt;
    if (z != 'Z' || y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || ms < 0)
        return std::nullopt;
    Engine::DateTime base(y, mo, d, h, mi, s, Engine::DateTimeKind::Utc);
    return Engine::DateTime(base.Ticks() + int64_t(ms) * 10'000, Engine::DateTimeKind::Utc);
}

std::string IsoTime::Now() {
    return Format(Engine::WallClock::UtcNow());
}

}  // namespace CorvidTeam::Sdk
