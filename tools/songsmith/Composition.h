#pragma once
// A composed song: its form, its chords bar by bar and its melody, everything on the sixteenth
// grid. The instrumental, the vocals and the three charts are all rendered from this one plan.
#include <cstdint>
#include <string>
#include <vector>

#include "game/content/chart/SongDescription.h"
#include "tools/songsmith/MelodyNote.h"
#include "tools/songsmith/StereoBuffer.h"

namespace Kestrel::Songsmith {

struct Composition {
    struct PartSpan {
        std::string part;
        int startBar = 0;
        int bars = 0;
        double energy = 0.5;
    };
    struct Phrase {
        int startStep = 0;
        int steps = 0;
        bool player = false;
        std::string part;
    };

    Database::SongDescription description;
    int64_t frames = 0;              // music length in samples, both tracks
    std::vector<PartSpan> parts;     // the plan laid out
    std::vector<int> chordPerBar;    // scale degree of each bar's chord root
    std::vector<Phrase> phrases;     // one chart section each, in order
    std::vector<MelodyNote> melody;  // in time order

    double StepSeconds() const { return description.StepMs() / 1000.0; }
    int64_t FrameOf(double step) const { return int64_t(std::llround(step * StepSeconds() * SAMPLE_RATE)); }
    int TotalBars() const { return int(chordPerBar.size()); }
    // Semitones above the tonic of a scale degree, in the song's mode.
    int Semitones(int degree) const;
    const PartSpan& PartAtBar(int bar) const;
};

}  // namespace Kestrel::Songsmith
