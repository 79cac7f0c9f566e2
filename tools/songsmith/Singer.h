#pragma once
// A formant singer: a glottal buzz shaped by the resonances of a vowel. Each voice kind has its
// own register, vocal tract size and grit, so the singers are told apart at once.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/songsmith/Rng.h"

namespace Kestrel::Songsmith {

class Singer {
public:
    struct Voice {
        double formantScale = 1.0;  // vocal tract: above 1 smaller and brighter
        double tilt = 2500;         // cutoff of the buzz's spectral tilt, Hz
        double breath = 0.03;       // aspiration noise
        double rough = 0.0;         // jitter, shimmer and growl
        double vibrato = 0.3;       // semitones
        double scoop = 1.0;         // semitones below the target where a note starts
        int registerShift = 0;      // semitones from the boy's register
        double gain = 1.0;
    };

    // "boy", "girl", "rough", "deep"; anything else sings as the boy.
    static Voice VoiceNamed(const std::string& name);

    // Sings one vowel (lane 0 "iii", 1 "ooo", 2 "aaa", 3 "eee") into `out` from `start` for
    // `seconds` plus its release, at `midi` pitch.
    static void Sing(std::vector<float>& out, int64_t start, double seconds, double midi, int lane,
                     const Voice& voice, Rng& rng);

    static constexpr double RELEASE_SECONDS = 0.045;
};

}  // namespace Kestrel::Songsmith
