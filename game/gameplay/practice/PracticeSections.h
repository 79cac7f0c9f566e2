#pragma once
// Cuts a chart into the sections a practice run can start from (and loop). A new section starts
// where the opponent takes his turn again after the boy's, at a pause of two seconds or more
// between notes, and once a section has run twenty seconds; so a sung exchange is one section,
// and a chart without turns is cut at its breaths.
#include <vector>

#include "game/gameplay/practice/PracticeSection.h"

namespace Kestrel::Database {
struct Song;
}

namespace Kestrel::Zik {

class PracticeSections {
public:
    static constexpr double PAUSE_SECONDS = 2.0;
    static constexpr double LONGEST_SECONDS = 20.0;
    // Music heard before a section's first note.
    static constexpr double LEAD_IN_SECONDS = 2.0;

    // `timeDataOffsetMs`: the song's offset subtracted from every note time.
    static std::vector<PracticeSection> Of(const Database::Song& chart, float timeDataOffsetMs);
    // "0:27", "12:05".
    static std::string FormatTime(double seconds);
};

}  // namespace Kestrel::Zik
