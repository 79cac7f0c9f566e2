#pragma once
// The chunky note arrow of a lane, in the lane colour with a dark outline; an opponent's arrow
// is drawn translucent.
#include "engine/ui/Graphic.h"

namespace Kestrel {

class LaneArrowGraphic final : public Engine::UI::Graphic {
public:
    int lane = 0;
    bool opponent = false;

    LaneArrowGraphic() { raycastTarget = false; }
    void Draw(Engine::UI::UIDrawContext& context) override;
};

}  // namespace Kestrel
