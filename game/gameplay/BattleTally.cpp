/*
 * Counts judgements as they come in; a hit of any rating extends the combo, while a miss or an
 * empty press ends it but leaves longestCombo alone.
 */
#include "game/gameplay/BattleTally.h"

#include <algorithm>

namespace Kestrel {

void BattleTally::Reset(int chartPlayerNotes) {
    *this = BattleTally{};
    chartNotes = std::max(0, chartPlayerNotes);
}

void BattleTally::Hit(Rating rating) {
    switch (rating) {
        case Rating::Perfect:
            ++perfect;
            break;
        case Rating::Good:
            ++good;
            break;
        case Rating::NotBad:
            ++notBad;
            break;
    }
    ++combo;
    longestCombo = std::max(longestCombo, combo);
}

void BattleTally::NoteMissed() {
    ++missed;
    combo = 0;
}

void BattleTally::PressWithoutNote() {
    combo = 0;
}

int BattleTally::Unplayed() const {
    // With 100 chart notes, 70 hit and 5 missed, 25 remain; the result never drops below 0.
    return std::max(0, chartNotes - perfect - good - notBad - missed);
}

}  // namespace Kestrel
