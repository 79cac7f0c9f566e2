#pragma once
// When a beat of a step chart is heard: the tempo segments of its BPM changes, its stops (the
// chart halts after the notes on the stop's beat), its delays (it halts before them) and its
// offset (the seconds from beat 0 back to the first sample of the audio, so a negative offset
// puts beat 0 after the start of the music).
#include <vector>

namespace Kestrel::Import {

class StepTiming {
public:
    struct Change {
        double beat = 0;
        double value = 0;  // beats per minute for a tempo change, seconds for a stop or a delay
    };

    // `bpms` must hold at least one change; the first one holds from the chart's start whatever
    // beat it names.
    StepTiming(double offsetSeconds, std::vector<Change> bpms, std::vector<Change> stops,
               std::vector<Change> delays);

    // Milliseconds from the first audio sample at which `beat` is reached (a note on it is hit).
    double MsAt(double beat) const;

    // Beats closer than this are the same beat: the files write beats with three decimals.
    static constexpr double SAME_BEAT = 0.0005;

private:
    double offsetSeconds_;
    std::vector<Change> bpms_, stops_, delays_;
    // Read once, so that a beat's time is a search and not a walk over every change: the seconds
    // of tempo before each tempo change, and of stops and delays before each one.
    std::vector<double> segmentSeconds_, stopSeconds_, delaySeconds_;
};

}  // namespace Kestrel::Import
