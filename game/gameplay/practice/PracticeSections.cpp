/*
 * Groups a song's chart sections into practice stretches and formats their times. One pass over
 * the chart either extends the latest stretch or opens a new one; a second pass over the result
 * adds the music start and the numbered name. Chart sections are kept whole, so cuts fall only
 * between them.
 */
#include "game/gameplay/practice/PracticeSections.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "game/content/chart/Song.h"

namespace Kestrel::Zik {

// Rounds down and lifts negative times to zero: 27.9 gives "0:27" and 725 gives "12:05".
std::string PracticeSections::FormatTime(double seconds) {
    const int whole = std::max(0, int(std::floor(seconds)));
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

std::vector<PracticeSection> PracticeSections::Of(const Database::Song& chart, float timeDataOffsetMs) {
    std::vector<PracticeSection> out;
    bool previousIsPlayer = false;
    for (int i = 0; i < int(chart.notes.size()); ++i) {
        const auto& section = chart.notes[size_t(i)];
        // Skipped sections leave `previousIsPlayer` alone, so an empty one between the boy and the
        // opponent does not hide the new turn.
        if (!section || section->sectionData.empty()) continue;
        // Starting from the infinities finds the earliest start and latest end without relying on
        // the notes being sorted.
        double first = INFINITY, end = -INFINITY;
        for (const Database::ChartNote& n : section->sectionData) {
            const double at = (double(n.timeStart) - double(timeDataOffsetMs)) / 1000.0;
            first = std::min(first, at);
            end = std::max(end, at + std::max(0.0, double(n.length)) / 1000.0);
        }
        const bool newTurn = !section->playerSection && previousIsPlayer;
        const bool pause = !out.empty() && first - out.back().endSeconds >= PAUSE_SECONDS;
        // Measured from the stretch's first note to this section's end: with a first note at 10 s,
        // a section ending at 31 s opens a new stretch.
        const bool tooLong = !out.empty() && end - out.back().firstNoteSeconds > LONGEST_SECONDS;
        if (out.empty() || newTurn || pause || tooLong) {
            PracticeSection s;
            s.firstChartSection = i;
            s.firstNoteSeconds = first;
            s.endSeconds = end;
            out.push_back(s);
        }
        PracticeSection& current = out.back();
        current.endChartSection = i + 1;
        current.endSeconds = std::max(current.endSeconds, end);
        previousIsPlayer = section->playerSection;
    }
    for (size_t k = 0; k < out.size(); ++k) {
        // A first note at 1.2 s starts the music at 0, not at -0.8.
        out[k].startSeconds = std::max(0.0, out[k].firstNoteSeconds - LEAD_IN_SECONDS);
        out[k].name = fmt::format("Section {} · {}", k + 1, FormatTime(out[k].firstNoteSeconds));
    }
    return out;
}

}  // namespace Kestrel::Zik
