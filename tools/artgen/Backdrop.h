#pragma once
// The stage backgrounds: each setting drawn from shapes, varied per song by a palette and a seed.
// Pictures are the battle's stage area (canvas y 140..1050): WIDTH x HEIGHT, with the floor line the
// characters stand on at FLOOR_Y.
#include <cstdint>
#include <string>

#include "engine/render/Painter.h"

namespace Kestrel::Artgen {

class Backdrop {
public:
    static constexpr int WIDTH = 1080;
    static constexpr int HEIGHT = 910;
    static constexpr float FLOOR_Y = 840;
    static constexpr float STAGE_BACK_Y = 760;  // back edge of the stage floor

    enum class Look { Rooftop, BlockParty, NeonNights, Arena, RushHour, Mashup };

    // The picture's file name picks the setting, as the battle screen's stand-in does.
    static Look LookForPath(const std::string& picturePath);
    static const char* LookName(Look look);

    // `variant` picks the palette (the song's place in its category), `seed` the details.
    static void Draw(Engine::Painter& p, Look look, int variant, uint32_t seed);
};

}  // namespace Kestrel::Artgen
