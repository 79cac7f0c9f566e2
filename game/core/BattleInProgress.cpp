/*
 * Stores the state before raising Changed, so listeners that read IsOn() see the new value.
 */
#include "game/core/BattleInProgress.h"

namespace Kestrel {

void BattleInProgress::Set(bool on) {
    if (on == on_) return;
    on_ = on;
    Changed.Invoke(on);
}

}  // namespace Kestrel
