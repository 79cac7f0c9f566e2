#pragma once
// One stretch of a chart to practise: an exchange of the two singers (the opponent's phrase and
// the boy's answer) or, where a chart has no such turns, a run of notes between pauses.
#include <string>

namespace Kestrel::Zik {

struct PracticeSection {
    std::string name;           // "Section 3 · 0:27"
    int firstChartSection = 0;  // chart sections [first, end) it covers
    int endChartSection = 0;
    double firstNoteSeconds = 0;  // song time of its first note (the spawner's due time)
    double endSeconds = 0;        // song time its last note ends
    // Where the music starts for it: a short lead-in before the first note, never before 0.
    double startSeconds = 0;
};

}  // namespace Kestrel::Zik
