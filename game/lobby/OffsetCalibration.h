#pragma once
// One tap test of the timing calibration: a steady beat, the player's taps along it, and the
// median distance from each tap to its beat, which becomes an offset. Times are seconds on one
// clock of the caller's choosing (the beat's own playback time, for the audio offset). The UI
// only feeds it; everything here is plain arithmetic, so it is tested on its own.
#include <optional>
#include <vector>

namespace Kestrel::UI {

class OffsetCalibration {
public:
    static constexpr int TAPS = 16;
    // Taps further than this from every beat are not counted (a stray touch, a key held down).
    static constexpr double MAX_DISTANCE_SECONDS = 0.25;

    // Beats at firstBeat, firstBeat + beatSeconds, ...
    OffsetCalibration(double firstBeatSeconds, double beatSeconds);

    double BeatTime(int beat) const { return firstBeat + beat * period; }
    // The last beat at or before `seconds` (-1 before the first).
    int BeatAt(double seconds) const;

    // Counts a tap at `seconds` against its nearest beat. A second tap on a beat already tapped
    // and a tap too far from any beat are not counted; false then, and once the test is complete.
    bool Tap(double seconds);
    int TapCount() const { return static_cast<int>(distances.size()); }
    bool IsComplete() const { return TapCount() >= TAPS; }
    // The median of the counted taps' distances to their beats (positive: after the beat), in
    // whole milliseconds; nullopt before any tap.
    std::optional<int> MedianMs() const;
    void Reset();

private:
    double firstBeat;
    double period;
    std::vector<double> distances;
    std::vector<int> tappedBeats;
};

}  // namespace Kestrel::UI
