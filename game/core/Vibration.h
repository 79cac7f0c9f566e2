#pragma once
// The phone's vibrator, through the engine's vibration service. A single vibration honours the
// player's vibration setting; patterns and cancelling do not look at it.
#include <cstdint>
#include <vector>

namespace Kestrel::Utils {

class Vibration {
public:
    static void Vibrate(int64_t milliseconds);
    static void Vibrate(const std::vector<int64_t>& pattern, int repeat);
    static bool HasVibrator();
    static void Cancel();
    // The game treats its device as the phone it was made for.
    static bool IsAndroid() { return true; }
};

}  // namespace Kestrel::Utils
