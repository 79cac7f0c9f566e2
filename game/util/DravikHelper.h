#pragma once
// Unix time conversions used for the daily reward dates.
#include <cstdint>

#include "engine/core/DateTime.h"

namespace Kestrel::Utils {

class DravikHelper {
public:
    static Engine::DateTime ParseUnixTimestampNormal(int64_t timestamp) {
        return Engine::DateTime(
            Engine::DateTime::UnixEpochTicks + timestamp * Engine::DateTime::TicksPerSecond,
            Engine::DateTimeKind::Utc);
    }
    // Whole seconds from the epoch, truncated toward zero; the clock of `value` is used as it stands.
    static int64_t ToUnixTimestampNormal(const Engine::DateTime& value) {
        return (value.Ticks() - Engine::DateTime::UnixEpochTicks) / Engine::DateTime::TicksPerSecond;
    }
};

}  // namespace Kestrel::Utils
