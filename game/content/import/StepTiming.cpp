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
    // Tempo segments: each change holds until the next one, the first from beat 0.
    segmentSeconds_.assign(bpms_.size(), 0.0);
    for (size_t i = 1; i < bpms_.size(); ++i) {
        const double from = i == 1 ? 0.0 : bpms_[i - 1].beat;
        const double length = bpms_[i].beat > from ? (bpms_[i].beat - from) * 60.0 / bpms_[i - 1].value : 0;
        segmentSeconds_[i] = segmentSeconds_[i - 1] + length;
    }
    for (auto [changes, sums] : {std::pair{&stops_, &stopSeconds_}, std::pair{&delays_, &delaySeconds_}}) {
        sums->assign(changes->size() + 1, 0.0);
        for (size_t i = 0; i < changes->size(); ++i) (*sums)[i + 1] = (*sums)[i] + (*changes)[i].value;
    }
}

double StepTiming::MsAt(double beat) const {
    double seconds = -offsetSeconds_;
    if (beat > 0) {
        // The last tempo change before the beat (the first holds from the start whatever its beat).
        const auto after = std::lower_bound(bpms_.begin() + 1, bpms_.end(), beat,
                                            [](const Change& c, double b) { return c.beat < b; });
        const size_t segment = size_t(after - bpms_.begin()) - 1;
        const double from = segment == 0 ? 0.0 : bpms_[segment].beat;
        seconds += segmentSeconds_[segment] + (beat - from) * 60.0 / bpms_[segment].value;
    }
    // A stop holds the chart after its own beat's notes; a delay holds it before them.
    auto before = [](const std::vector<Change>& changes, double b) {
        return size_t(std::lower_bound(changes.begin(), changes.end(), b,
                                       [](const Change& c, double x) { return c.beat < x; }) -
                      changes.begin());
    };
    seconds += stopSeconds_[before(stops_, beat - SAME_BEAT)];
    seconds += delaySeconds_[before(delays_, beat + SAME_BEAT)];
    return seconds * 1000.0;
}

}  // namespace Kestrel::Import
