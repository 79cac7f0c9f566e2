#pragma once
// The win screen's celebration: confetti in the lane colours drifting down the screen.
#include "engine/ui/Graphic.h"

namespace Kestrel::UI {

class ConfettiGraphic final : public Engine::UI::Graphic {
public:
    ConfettiGraphic() { raycastTarget = false; }
    void Draw(Engine::UI::UIDrawContext& context) override;

protected:
    void OnEnable() override { age = 0; }
    void Update() override;

private:
    float age = 0;
};

}  // namespace Kestrel::UI
