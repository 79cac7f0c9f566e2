#pragma once
// The rounded trail of a hold note, in the lane colour at 60 % alpha (paler for the opponent).
#include "engine/ui/Graphic.h"

namespace Kestrel {

class HoldTrailGraphic final : public Engine::UI::Graphic {
public:
    int lane = 0;
    bool opponent = false;

    HoldTrailGraphic() { raycastTarget = false; }
    void Draw(Engine::UI::UIDrawContext& context) override;
};

}  // namespace Kestrel
