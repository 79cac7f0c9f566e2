#pragma once
// Turns the charts read from another format into the game's three difficulties: a chart named
// "Easy", "Normal" or "Hard" is that difficulty; otherwise the easiest chart the file offers is
// EASY, the hardest HARD, the one in the middle NORMAL (a file with fewer charts gives some
// difficulties the same one), each split into sections of four bars, all
// the player's, and falling at the speed its density calls for.
#include <array>
#include <string>
#include <vector>

#include "game/content/chart/ContentProblem.h"
#include "game/content/chart/Song.h"
#include "game/content/import/ImportedChart.h"
#include "game/content/import/SpeedTable.h"

namespace Kestrel::Import {

class ChartConversion {
public:
    static constexpr int BARS_PER_SECTION = 4;
    static constexpr int STEPS_PER_BAR = 16;
    static constexpr double CUT_MARGIN_MS = 1;

    // Fits the charts to a track of `musicMs`: a hold that ends after the music is cut at its end
    // (named once a chart), a chart with a note that starts outside the music is left out (named).
    static void FitToMusic(std::vector<ImportedChart>& charts, double musicMs,
                           Database::ContentProblems& problems);

    // The charts chosen for EASY, NORMAL and HARD; `charts` must not be empty.
    static std::array<const ImportedChart*, 3> ChooseDifficulties(const std::vector<ImportedChart>& charts);

    // One chart in the game's form, named "<title> (<difficulty>)".
    static Database::Song ToSong(const ImportedChart& chart, const std::string& name,
                                 const SpeedTable& speeds);
};

}  // namespace Kestrel::Import
