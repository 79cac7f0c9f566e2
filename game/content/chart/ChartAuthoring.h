#pragma once
// The authoring step shared by the content tool and the game's loader: authored note rows become
// the spawn-ordered notes of each section, and the player's notes are counted by the lane rule.
#include "game/content/chart/Song.h"

namespace Kestrel::Database {

class ChartAuthoring {
public:
    // Points a perfect hit is worth; the authored maxScore is playerNotes times this.
    static constexpr int POINT_HIT_PERFECT = 600;

    // Lane codes 4..7 belong to the singer who does not own the section.
    static bool IsPlayerNote(bool playerSection, int pos) { return playerSection == (pos < 4); }
    // The lane a code stands for: its two low bits, as the spawner reads it.
    static int LaneOf(int pos) { return pos & 3; }

    // Rebuilds every section's sectionData from its noteRows (stable sort by time, so rows at the
    // same time keep their authored order) and sets playerNotes and maxScore. Rows with fewer than
    // two values are skipped; a missing hold length is 0. Returns playerNotes.
    static int BuildSectionData(Song& song);

    // Player notes of the chart as it stands (its sectionData).
    static int CountPlayerNotes(const Song& song);
};

}  // namespace Kestrel::Database
