/*
 * Caches wait objects in two maps, one for scaled and one for real time, keyed by the rounded
 * duration. Entries are made on first request and are not removed, and a std::map keeps its
 * elements in place, so the returned references stay valid as more durations are added.
 */
#include "game/core/Yielders.h"

#include <cmath>

namespace Kestrel {

// An exact half goes to the even neighbour: 0.125 becomes 12.5, then 12, and returns 0.12.
float Yielders::Round(float seconds) {
    // nearbyint rounds half to even in the default rounding mode.
    return float(std::nearbyint(double(seconds) * 100.0) / 100.0);
}

std::map<float, Engine::WaitForSeconds>& Yielders::TimeInterval() {
    static std::map<float, Engine::WaitForSeconds> map;
    return map;
}

std::map<float, Engine::WaitForSecondsRealtime>& Yielders::TimeIntervalRealTime() {
    static std::map<float, Engine::WaitForSecondsRealtime> map;
    return map;
}

const Engine::WaitForSeconds& Yielders::Get(float seconds) {
    const float key = Round(seconds);
    auto& map = TimeInterval();
    auto it = map.find(key);
    // The wait is built from the key, so 0.301 and 0.3 share one object that waits 0.3.
    if (it == map.end()) it = map.emplace(key, Engine::WaitForSeconds(key)).first;
    return it->second;
}

const Engine::WaitForSecondsRealtime& Yielders::GetRealTime(float seconds) {
    const float key = Round(seconds);
    auto& map = TimeIntervalRealTime();
    auto it = map.find(key);
    if (it == map.end()) it = map.emplace(key, Engine::WaitForSecondsRealtime(key)).first;
    return it->second;
}

const Engine::WaitForEndOfFrame& Yielders::EndOfFrame() {
    static const Engine::WaitForEndOfFrame endOfFrame;
    return endOfFrame;
}

}  // namespace Kestrel
