#include "game/results/ResultDetailLine.h"

#include <fmt/format.h>
#include <algorithm>

namespace Kestrel::UI {

int ResultDetailLine::AccuracyPercent(int score, int maxScore) {
    if (maxScore <= 0 || score <= 0) return 0;
    return int(std::min<long long>(100, (long long)score * 100 / maxScore));
}

std::string ResultDetailLine::Format(const BattleTally& tally, int score, int maxScore, bool won) {
    // Two short rows so no item breaks across them: the battle as a whole, then the notes.
    std::string line =
        fmt::format("Accuracy {}%  ·  Best combo {}", AccuracyPercent(score, maxScore), tally.LongestCombo());
    if (!won && tally.Unplayed() > 0) line += fmt::format("  ·  {} notes to go", tally.Unplayed());
    if (won && tally.NewBest()) line += fmt::format("  ·  {}", TEXT_NEW_BEST);
    line += fmt::format("\nPerfect {}  ·  Good {}  ·  Not bad {}  ·  Missed {}", tally.Perfect(),
                        tally.Good(), tally.NotBad(), tally.Missed());
    return line;
}

}  // namespace Kestrel::UI
