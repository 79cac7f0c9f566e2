#pragma once
// A gold coin: a round face with a darker rim, a shine and an embossed mark.
#include "engine/ui/Graphic.h"

namespace Kestrel {

class CoinGraphic final : public Engine::UI::Graphic {
public:
    CoinGraphic() { raycastTarget = false; }
    void Draw(Engine::UI::UIDrawContext& context) override;
};

}  // namespace Kestrel
