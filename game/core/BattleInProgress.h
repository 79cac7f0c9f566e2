#pragma once
// Whether a battle is being played, from the frame it starts until its result or until it is
// left. Its frames must not stall or allocate, so services put off what can wait (revenue
// reports, full store syncs) until the battle is over, and catch up then.
#include "engine/core/Event.h"

namespace Kestrel {

class BattleInProgress {
public:
    static bool IsOn() { return on_; }
    // Raises Changed only when the state changes.
    static void Set(bool on);
    static inline Engine::Event<bool> Changed;

private:
    static inline bool on_ = false;
};

}  // namespace Kestrel
