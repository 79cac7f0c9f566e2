#pragma once
// The stage background, drawn from shapes: a night sky in the stage's colours, a skyline or an
// arena, warm spotlights and the stage floor. Stages name their background by picture path; the
// path's file name picks the look ("backgrounds/neon_nights.png" -> neon nights).
#include <string>

#include "engine/ui/Graphic.h"

namespace Kestrel {

class StageBackdropGraphic final : public Engine::UI::Graphic {
public:
    enum class Look { Rooftop, BlockParty, NeonNights, Arena, RushHour, Mashup };

    StageBackdropGraphic() { raycastTarget = false; }
    void SetBackground(const std::string& picturePath);
    const std::string& background() const { return background_; }
    Look look() const { return look_; }
    // The floor line characters stand on, in the graphic's local units from its top.
    float floorY = 840;
    // Where the stage picture starts, from the graphic's top.
    float pictureTop = 140;

    void Draw(Engine::UI::UIDrawContext& context) override;

private:
    std::string background_;
    Look look_ = Look::BlockParty;
};

}  // namespace Kestrel
