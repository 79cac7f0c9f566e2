#pragma once
// The device's vibrator. In the window a connected game controller rumbles; headless (and in
// tests) requests are only recorded, so a test can read what the game asked for.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class VibrationService {
public:
    struct Request {
        int64_t milliseconds;
        int64_t frame;
    };

    static void Vibrate(int64_t milliseconds);
    static void VibratePattern(const std::vector<int64_t>& pattern, int repeat);
    static void Cancel();
    static bool HasVibrator() { return true; }

    // Rumble a game controller when one is connected (the window build switches this on).
    static void SetHardwareEnabled(bool enabled);

    // The latest requests, oldest first: at most kKeptRequests, so a run that vibrates on every
    // hit keeps its memory still.
    static const std::vector<Request>& Requests();
    static void ClearRequests();
    static constexpr size_t kKeptRequests = 256;
};

}  // namespace Engine
