#pragma once
// What a chart file of another format says about its song: the title, the audio file it plays
// (a name from the file, not yet checked) and its playable charts.
#include <string>
#include <vector>

#include "game/content/chart/ContentProblem.h"
#include "game/content/import/ImportedChart.h"

namespace Kestrel::Import {

struct ImportedSong {
    std::string title;
    std::string artist;
    // The title and artist in Latin letters, where the file gives them (step charts' #TITLETRANSLIT
    // and #ARTISTTRANSLIT): what a title that the fonts cannot draw is shown as.
    std::string titleTranslit;
    std::string artistTranslit;
    std::string audioFile;  // as written in the chart file: untrusted
    int audioLine = 0;      // where it is written
    std::vector<ImportedChart> charts;
    Database::ContentProblems problems;  // charts with a problem are left out of `charts`
};

}  // namespace Kestrel::Import
