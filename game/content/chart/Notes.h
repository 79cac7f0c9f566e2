#pragma once
// One section of a chart: whose turn it is, the authored rows and the notes in spawn order.
#include <vector>

#include "game/content/chart/ChartNote.h"

namespace Kestrel::Database {

struct Notes {
    int lengthInSteps = 16;                    // authored; not read by the game
    std::vector<std::vector<float>> noteRows;  // authored [time ms, lane code, hold ms] rows
    bool playerSection = false;                // true: the player's section
    std::vector<ChartNote> sectionData;        // built from noteRows by ChartAuthoring
};

}  // namespace Kestrel::Database
