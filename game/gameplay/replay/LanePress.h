#pragma once
// One press or release of a lane button as the battle took it, or a held note's score tick: the
// song time it was judged at (the moment it happened, on the song clock) and the song time of the
// frame that handled it. Playing a press back in the frame of the same song time, stamped at the
// same moment, judges it exactly as before. Ticks come every so many frames of a hold, so they
// are kept too: a watch at another frame rate scores the holds as they were scored.
#include <cstdint>

namespace Kestrel::Zik {

struct LanePress {
    enum class Kind : int8_t { Release = 0, Press = 1, HoldTick = 2 };

    double songTime = 0;   // seconds; the moment of the press on the song clock
    double frameTime = 0;  // seconds; the song clock of the frame that handled it (>= songTime)
    int8_t lane = 0;       // 0 left, 1 down, 2 up, 3 right
    Kind kind = Kind::Release;

    bool operator==(const LanePress&) const = default;
};

}  // namespace Kestrel::Zik
