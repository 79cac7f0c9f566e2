#pragma once
// The vocal track: every melody note sung by its singer on its lane's vowel, held for the length
// the hardest chart holds it, and nothing at all between notes.
#include <vector>

#include "tools/songsmith/Composition.h"

namespace Kestrel::Songsmith {

class Vocals {
public:
    struct SungNote {
        int64_t start = 0;  // first sample
        int64_t end = 0;    // sample after the release
        bool player = false;
    };
    // Mono samples, `song.frames` long, unmastered.
    static std::vector<float> Render(const Composition& song);
    // Where each note sounds, for tests and checks of the silence between them.
    static std::vector<SungNote> Timeline(const Composition& song);
    static double SungSeconds(const Composition& song, size_t noteIndex);
};

}  // namespace Kestrel::Songsmith
