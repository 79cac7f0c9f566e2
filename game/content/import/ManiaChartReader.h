#pragma once
// Reads a 4-key mania .osu file into the game's terms: each hit object is a note at its own time
// in ms from the first sample of the audio; hold notes and spinners keep their end time, sliders
// become holds as long as their path at the slider velocity in force; the timing points' beat
// lengths and meters give the bars. Every number is checked against its range before use. The audio lead-in
// is silence before the music starts, so it moves no note against the music (the battle's countdown already
// plays before it). A file of another mode or key count yields no chart and says only that; every problem
// names the file and the line.
#include <string>
#include <string_view>

#include "game/content/import/ImportedSong.h"

namespace Kestrel::Import {

struct ManiaChart {
    ImportedSong song;  // holds the one chart of the file, when it is playable
    double audioLeadInMs = 0;
};

class ManiaChartReader {
public:
    static constexpr int KEYS = 4;
    static constexpr int MANIA_MODE = 3;

    static ManiaChart Read(std::string_view text, const std::string& file);
};

}  // namespace Kestrel::Import
