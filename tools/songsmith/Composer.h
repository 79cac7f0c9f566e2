#pragma once
// Writes the song a description asks for: chords per part, and the sung exchanges in which the
// opponent calls a phrase and the boy answers it. Deterministic for a given description.
#include "game/content/chart/SongDescription.h"
#include "tools/songsmith/Composition.h"

namespace Kestrel::Songsmith {

class Composer {
public:
    static Composition Compose(const Database::SongDescription& description);
};

}  // namespace Kestrel::Songsmith
