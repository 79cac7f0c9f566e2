/*
 * Matches each tap to its nearest beat and keeps two lists in step, the beats already used and the
 * signed distances to them, until enough are counted. The median comes from a sorted copy, and
 * Reset empties both lists for another run.
 */
#include "game/lobby/OffsetCalibration.h"

#include <algorithm>
#include <cmath>

namespace Kestrel::UI {

OffsetCalibration::OffsetCalibration(double firstBeatSeconds, double beatSeconds)
    : firstBeat(firstBeatSeconds), period(beatSeconds > 0 ? beatSeconds : 1.0) {
    distances.reserve(TAPS);
    tappedBeats.reserve(TAPS);
}

int OffsetCalibration::BeatAt(double seconds) const {
    if (seconds < firstBeat) return -1;
    // The tiny addend keeps a time lying right on a beat from being floored to the beat before by
    // rounding error.
    return static_cast<int>(std::floor((seconds - firstBeat) / period + 1e-9));
}

bool OffsetCalibration::Tap(double seconds) {
    if (IsComplete()) return false;
    // With beats from 1.0 s every 0.6 s, a tap at 2.25 s gives 2.08, so beat 2 at 2.2 s and a
    // distance of +0.05 s. A tap before the first beat is measured against beat 0.
    const int beat = std::max(0, static_cast<int>(std::lround((seconds - firstBeat) / period)));
    const double distance = seconds - BeatTime(beat);
    if (std::abs(distance) > MAX_DISTANCE_SECONDS) return false;
    if (std::find(tappedBeats.begin(), tappedBeats.end(), beat) != tappedBeats.end()) return false;
    tappedBeats.push_back(beat);
    distances.push_back(distance);
    return true;
}

std::optional<int> OffsetCalibration::MedianMs() const {
    if (distances.empty()) return std::nullopt;
    std::vector<double> sorted = distances;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    return static_cast<int>(std::lround(median * 1000.0));
}

void OffsetCalibration::Reset() {
    distances.clear();
    tappedBeats.clear();
}

}  // namespace Kestrel::UI
