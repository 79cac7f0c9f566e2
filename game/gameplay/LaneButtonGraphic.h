#pragma once
// A lane button: a dark rounded pad with the lane's arrow outline; pressed it lights up in the
// lane colour and shrinks a little.
#include "engine/ui/Graphic.h"

namespace Kestrel {

class LaneButtonGraphic final : public Engine::UI::Graphic {
public:
    int lane = 0;
    bool pressed = false;

    void Draw(Engine::UI::UIDrawContext& context) override;
};

}  // namespace Kestrel
