#pragma once
// The lucky wheel's disc: eight coloured slices with a gold rim of bulbs and a hub. Slot i is
// centred 45 * i degrees clockwise from the top of the disc, so it is under the pointer when the
// disc has turned 45 * i degrees anticlockwise.
#include <array>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace Kestrel {

class WheelDiscGraphic final : public Engine::UI::Graphic {
public:
    static constexpr int SLICES = 8;
    std::array<Engine::Color, 4> sliceColors{Engine::Color::Hex(0x9B6BFF), Engine::Color::Hex(0x20C9B0),
                                             Engine::Color::Hex(0xFF4F8B), Engine::Color::Hex(0xFFB020)};

    WheelDiscGraphic() { raycastTarget = false; }
    void Draw(Engine::UI::UIDrawContext& context) override;
};

}  // namespace Kestrel
