/*
 * Turns the authored rows of each section into time-sorted notes, then counts the player's notes
 * and derives the top score from that count. Null sections are skipped. Counting reads
 * sectionData, so it has to follow the rebuild.
 */
#include "game/content/chart/ChartAuthoring.h"

#include <algorithm>
#include <cmath>

namespace Kestrel::Database {

int ChartAuthoring::BuildSectionData(Song& song) {
    for (auto& section : song.notes) {
        if (!section) continue;
        section->sectionData.clear();
        section->sectionData.reserve(section->noteRows.size());
        for (const auto& row : section->noteRows) {
            if (row.size() < 2) continue;
            ChartNote note;
            note.timeStart = row[0];
            // Rounded to the nearest code rather than truncated, so 2.9999 gives 3 and not 2.
            note.pos = static_cast<int>(std::lround(row[1]));
            note.length = row.size() >= 3 ? row[2] : 0.0f;
            section->sectionData.push_back(note);
        }
        std::stable_sort(section->sectionData.begin(), section->sectionData.end(),
                         [](const ChartNote& a, const ChartNote& b) { return a.timeStart < b.timeStart; });
    }
    // With 3 player notes, maxScore becomes 3 * 600 = 1800.
    song.playerNotes = CountPlayerNotes(song);
    song.maxScore = song.playerNotes * POINT_HIT_PERFECT;
    return song.playerNotes;
}

int ChartAuthoring::CountPlayerNotes(const Song& song) {
    int count = 0;
    for (const auto& section : song.notes) {
        if (!section) continue;
        for (const auto& note : section->sectionData) {
            if (IsPlayerNote(section->playerSection, note.pos)) ++count;
        }
    }
    return count;
}

}  // namespace Kestrel::Database
