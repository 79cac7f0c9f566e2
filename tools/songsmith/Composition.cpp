/*
 * Maps scale degrees to semitones and bars to parts for the renderers.
 */
#include "tools/songsmith/Composition.h"

namespace Kestrel::Songsmith {

int Composition::Semitones(int degree) const {
    static const int minor[] = {0, 2, 3, 5, 7, 8, 10};
    static const int major[] = {0, 2, 4, 5, 7, 9, 11};
    // Rounds down, so degree -1 gives octave -1, index 6 and, in minor, -2.
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    const int index = degree - octave * 7;
    return octave * 12 + (description.minor ? minor : major)[index];
}

const Composition::PartSpan& Composition::PartAtBar(int bar) const {
    for (const auto& part : parts) {
        if (bar >= part.startBar && bar < part.startBar + part.bars) return part;
    }
    // A bar outside the plan gets the last part.
    return parts.back();
}

}  // namespace Kestrel::Songsmith
