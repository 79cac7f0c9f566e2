#pragma once
// Draws the skeleton view on the same object as part of its canvas, in hierarchy order, with the
// canvas group's alpha.
#include "engine/ui/Graphic.h"

namespace Engine {
class SkeletonView;
}

namespace Kestrel {

class SkeletonGraphic final : public Engine::UI::Graphic {
public:
    Engine::SkeletonView* view = nullptr;

    SkeletonGraphic() { raycastTarget = false; }
    void Draw(Engine::UI::UIDrawContext& context) override;
};

}  // namespace Kestrel
