#pragma once
// The band behind the singers: drums, bass, harmony and a lead hook in the intro and breaks,
// arranged by the song's style and the energy of each part.
#include "tools/songsmith/Composition.h"
#include "tools/songsmith/StereoBuffer.h"

namespace Kestrel::Songsmith {

class Instrumental {
public:
    // The unmastered mix, `song.frames` long.
    static StereoBuffer Render(const Composition& song);
};

}  // namespace Kestrel::Songsmith
