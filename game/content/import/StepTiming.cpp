#include "game/content/import/StepTiming.h"

#include <algorithm>

namespace Kestrel::Import {

namespace {
void SortByBeat(std::vector<StepTiming::Change>& changes) {
    std::stable_sort(
        changes.begin(), changes.end(),
        [](const StepTiming::Change& a, const StepTiming::Change& b) { return a.beat < b.beat; });
}
}  // namespace

StepTiming::StepTiming(double offsetSeconds, std::vector<Change> bpms, std::vector<Change> stops,
                       std::vector<Change> delays)
    : offsetSeconds_(offsetSeconds),
      bpms_(std::move(bpms)),
      stops_(std::move(stops)),
      delays_(std::move(delays)) {
    SortByBeat(bpms_);
    SortByBeat(stops_);
    SortByBeat(delays_);
}

double StepTiming::MsAt(double beat) const {
    double seconds = -offsetSeconds_;
    // Tempo segments: each change holds until the next one.
    for (size_t i = 0; i < bpms_.size(); ++i) {
        const double from = i == 0 ? std::min(0.0, beat) : bpms_[i].beat;
        const double to = i + 1 < bpms_.size() ? std::min(beat, bpms_[i + 1].beat) : beat;
        if (to > from) seconds += (to - from) * 60.0 / bpms_[i].value;
        if (i + 1 < bpms_.size() && bpms_[i + 1].beat >= beat) break;
    }
    // A stop holds the chart after its own beat's notes; a delay holds it before them.
    for (const Change& stop : stops_)
        if (stop.beat < beat - SAME_BEAT) seconds += stop.value;
    for (const Change& delay : delays_)
        if (delay.beat < beat + SAME_BEAT) seconds += delay.value;
    return seconds * 1000.0;
}

}  // namespace Kestrel::Import
