#pragma once
// The compact detail under a result (two short rows): accuracy (the score's share of the maximum), how the
// player's notes were judged, the longest combo, and "New best!" when the stored best rose. After a
// loss it also says how many notes the battle never reached.
#include <string>

#include "game/gameplay/BattleTally.h"

namespace Kestrel::UI {

class ResultDetailLine {
public:
    static constexpr const char* TEXT_NEW_BEST = "New best!";

    // Whole percent, rounded down, 0..100 (a negative score is 0 %, no maximum is 0 %).
    static int AccuracyPercent(int score, int maxScore);
    static std::string Format(const BattleTally& tally, int score, int maxScore, bool won);
};

}  // namespace Kestrel::UI
