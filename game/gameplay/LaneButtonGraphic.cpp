/*
 * Draws a lane button in one of two looks chosen by the pressed flag: at rest a dark arrow
 * outlined in the lane colour, pressed a lane-coloured arrow with a dark outline over a glow.
 */
#include "game/gameplay/LaneButtonGraphic.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/ui/UIDrawContext.h"
#include "game/gameplay/LanePalette.h"

namespace Kestrel {

void LaneButtonGraphic::Draw(Engine::UI::UIDrawContext& context) {
    const Engine::Rect r = rectTransform()->rect();
    const float size = std::min(r.width, r.height);
    const Engine::Color tint = LanePalette::Lane(lane) * drawColor();
    const Engine::Vector2 c = r.Center();
    auto& p = context.painter;
    if (pressed) {
        // The glow reaches beyond the rect: at size 100 its radius is 62, while the half side is
        // 50.
        p.FillCircle(c, size * 0.62f, tint.WithAlpha(0.28f * tint.a));
        p.DrawArrow(c, size * 0.80f, Engine::ArrowDirection(lane & 3),
                    Engine::Fill::Vertical(Engine::Color::Lerp(tint, Engine::Color::White(), 0.5f), tint),
                    size * 0.06f, LanePalette::Outline());
    } else {
        p.DrawArrow(c, size * 0.86f, Engine::ArrowDirection(lane & 3),
                    Engine::Fill::Vertical(Engine::Color::Hex(0x3A2F6B), Engine::Color::Hex(0x241B4A)),
                    size * 0.06f, tint.WithAlpha(0.9f * tint.a));
    }
}

}  // namespace Kestrel
