#pragma once
// Turns a composition into its three charts. HARD plays the whole melody with chords on strong
// notes; NORMAL keeps the notes on eighths, EASY those on beats, each with fewer chords and holds
// and a slower scroll. Every note is a sung note, so the vocals and the charts always agree.
#include "game/content/chart/Difficult.h"
#include "game/content/chart/Song.h"
#include "tools/songsmith/Composition.h"

namespace Kestrel::Songsmith {

class ChartMaker {
public:
    static constexpr float ALIVE_MIN = 176.0f;  // from this hold length on a note is a hold

    static Database::Song Make(const Composition& song, Database::Difficult diff);
    // Hold length in ms that a melody note gets on a difficulty; 0 for a tap.
    static float HoldLength(const Composition& song, const MelodyNote& note, Database::Difficult diff);
    static float Speed(const Composition& song, Database::Difficult diff);
    // Chart time of a grid step, in ms, as written into the rows.
    static float TimeOf(const Composition& song, int step);
};

}  // namespace Kestrel::Songsmith
