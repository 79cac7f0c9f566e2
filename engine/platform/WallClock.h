#pragma once
// "Now" on the calendar, injected: the game asks this, never the system directly, so that
// tests and `--now` can set the date and day changes are tested without waiting.
#include <cstdint>
#include <optional>

#include "engine/core/DateTime.h"

namespace Engine {

class WallClock {
public:
    // Real system time, local time from the machine's zone.
    static DateTime UtcNow();
    static DateTime LocalNow();

    // Pins UTC now to `utc` at this moment; from then on the clock advances with the frame
    // clock's unscaled time (simulated in headless runs, real in the window).
    static void Set(DateTime utc);
    // Local time = UTC + offset while set (tests); by default the machine's zone decides.
    static void SetLocalOffsetMinutes(std::optional<int> minutes);
    static void Reset();
    static bool IsSet();

    // Converts between UTC and local with the active offset rule.
    static DateTime ToLocal(DateTime utc);
    static DateTime ToUtc(DateTime local);
};

}  // namespace Engine
