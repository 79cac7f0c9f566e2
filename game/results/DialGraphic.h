#pragma once
// The multiplier dial's face: eight sectors in alternating colours; and its needle.
#include "engine/ui/Graphic.h"

namespace Kestrel::UI {

class DialGraphic final : public Engine::UI::Graphic {
public:
    DialGraphic() { raycastTarget = false; }
    void Draw(Engine::UI::UIDrawContext& context) override;
};

class NeedleGraphic final : public Engine::UI::Graphic {
public:
    NeedleGraphic() { raycastTarget = false; }
    void Draw(Engine::UI::UIDrawContext& context) override;
};

}  // namespace Kestrel::UI
