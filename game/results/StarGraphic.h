#pragma once
// A chunky five-pointed star with a dark outline, in its colour.
#include "engine/ui/Graphic.h"

namespace Kestrel::UI {

class StarGraphic final : public Engine::UI::Graphic {
public:
    StarGraphic() { raycastTarget = false; }
    void Draw(Engine::UI::UIDrawContext& context) override;
};

}  // namespace Kestrel::UI
