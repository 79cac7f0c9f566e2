#pragma once
// A gift box drawn from shapes: body, lid, a gold ribbon and its bow, with the dark outline.
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace Kestrel {

class GiftGraphic final : public Engine::UI::Graphic {
public:
    Engine::Color boxColor = Engine::Color::Hex(0xFF4F8B);
    Engine::Color ribbonColor = Engine::Color::Hex(0xFFC83D);

    GiftGraphic() { raycastTarget = false; }
    void Draw(Engine::UI::UIDrawContext& context) override;
};

}  // namespace Kestrel
