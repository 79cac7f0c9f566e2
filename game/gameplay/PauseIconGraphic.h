#pragma once
// The pause button's face: a round dark pad with two bars.
#include "engine/ui/Graphic.h"

namespace Kestrel {

class PauseIconGraphic final : public Engine::UI::Graphic {
public:
    void Draw(Engine::UI::UIDrawContext& context) override;
};

}  // namespace Kestrel
