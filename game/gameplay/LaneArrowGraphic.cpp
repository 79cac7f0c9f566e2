/*
 * Draws a lane's arrow with a vertical gradient, lighter at the top and darker at the bottom, both
 * derived from the lane colour multiplied by the graphic's own draw colour.
 */
#include "game/gameplay/LaneArrowGraphic.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/ui/UIDrawContext.h"
#include "game/gameplay/LanePalette.h"

namespace Kestrel {

void LaneArrowGraphic::Draw(Engine::UI::UIDrawContext& context) {
    const Engine::Rect r = rectTransform()->rect();
    const float size = std::min(r.width, r.height);
    const float alpha = opponent ? LanePalette::OPPONENT_ALPHA : 1.0f;
    const Engine::Color base = LanePalette::Lane(lane) * drawColor();
    const Engine::Color top =
        Engine::Color::Lerp(base, Engine::Color::White(), 0.35f).WithAlpha(base.a * alpha);
    const Engine::Color bottom =
        Engine::Color::Lerp(base, Engine::Color::Black(), 0.15f).WithAlpha(base.a * alpha);
    // The mask wraps the lane into 0..3 just as the palette does, so direction and colour agree:
    // lane 5 looks like lane 1.
    context.painter.DrawArrow(r.Center(), size * 0.86f, Engine::ArrowDirection(lane & 3),
                              Engine::Fill::Vertical(top, bottom), size * 0.06f,
                              LanePalette::Outline().WithAlpha(alpha * base.a));
}

}  // namespace Kestrel
