#pragma once
// Reads the step chart files (.sm and the newer .ssc) into the game's terms: the 4-panel
// "dance-single" charts only (other styles are passed over), tempo changes, stops and delays and
// the offset honoured, holds and rolls as holds, mines, lifts, fakes and keysounds ignored.
// Every problem names the file and the line; a chart with a problem is left out.
#include <string>
#include <string_view>

#include "game/content/import/ImportedSong.h"

namespace Kestrel::Import {

class StepChartReader {
public:
    static ImportedSong Read(std::string_view text, const std::string& file);
};

}  // namespace Kestrel::Import
