#pragma once
// Shared timed waits, one per duration rounded to hundredths of a second, so the battle's
// per-frame and per-note routines never make wait objects of their own.
#include <map>

#include "engine/core/Routine.h"

namespace Kestrel {

class Yielders {
public:
    // Scaled-time wait of `seconds` rounded to two decimals (half to even): 0.092 waits 0.09.
    static const Engine::WaitForSeconds& Get(float seconds);
    static const Engine::WaitForSecondsRealtime& GetRealTime(float seconds);
    static const Engine::WaitForEndOfFrame& EndOfFrame();

    static float Round(float seconds);

private:
    static std::map<float, Engine::WaitForSeconds>& TimeInterval();
    static std::map<float, Engine::WaitForSecondsRealtime>& TimeIntervalRealTime();
};

}  // namespace Kestrel
