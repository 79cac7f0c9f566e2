#pragma once
// One playable chart of a song read from another format: the notes of one difficulty in time
// order, where its bars start (sections follow them) and how hard its file says it is.
#include <string>
#include <vector>

#include "game/content/import/ImportedNote.h"

namespace Kestrel::Import {

struct ImportedChart {
    std::string file;  // the file it was read from
    int line = 0;      // where the chart begins in it
    std::string name;  // its difficulty as the file names it ("Hard 9", "Insane")
    // Orders the charts of one song from easiest to hardest: the file's own difficulty slot and
    // rating where the format has them, otherwise the note density.
    double rank = 0;
    std::vector<ImportedNote> notes;  // by time, then lane
    std::vector<double> barStartsMs;  // ascending

    // Notes per second from the first note to the last (0 with fewer than two notes).
    double Density() const;
};

}  // namespace Kestrel::Import
