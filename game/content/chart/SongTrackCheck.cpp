/*
 * Compares a track's length with the song's length and with the end of its notes.
 */
#include "game/content/chart/SongTrackCheck.h"

#include <algorithm>

#include <fmt/format.h>

namespace Kestrel::Database {

// Looks at every note, since an early long hold can outlast later ones.
double SongTrackCheck::LastNoteEndSeconds(const Song& chart, double timeDataOffsetMs) {
    double endMs = 0;
    for (const auto& section : chart.notes)
        for (const ChartNote& note : section->sectionData)
            endMs = std::max(endMs, double(note.timeStart) - timeDataOffsetMs + double(note.length));
    return endMs / 1000.0;
}

std::optional<std::string> SongTrackCheck::Problem(double trackSeconds, double songSeconds,
                                                   double lastNoteEndSeconds) {
    // Only this test has a tolerance: for a 60 s song, 59.6 s passes and 59.4 s does not.
    if (trackSeconds + TOLERANCE_SECONDS < songSeconds)
        return fmt::format("the track lasts {:.1f} s but the song is {:.1f} s long", trackSeconds,
                           songSeconds);
    if (trackSeconds < lastNoteEndSeconds)
        return fmt::format("the track lasts {:.1f} s but the last note ends at {:.1f} s", trackSeconds,
                           lastNoteEndSeconds);
    return std::nullopt;
}

}  // namespace Kestrel::Database
