/*
 * Paints a gift box out of circles, panels and rectangles, back to front, so that later shapes
 * cover the joins of earlier ones. Offsets and sizes are fractions of the shorter side, measured
 * from the rectangle's centre, so the box keeps its proportions at any size.
 */
#include "game/rewards/GiftGraphic.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/ui/UIDrawContext.h"

namespace Kestrel {

void GiftGraphic::Draw(Engine::UI::UIDrawContext& context) {
    const Engine::Rect r = rectTransform()->rect();
    const float s = std::min(r.width, r.height);
    const Engine::Vector2 c = r.Center();
    const Engine::Color tint = drawColor();
    // The outline takes only the tint's alpha, so it fades with the graphic but keeps its dark
    // colour.
    const Engine::Color outline = Engine::Color::Hex(0x0B0818) * Engine::Color(1, 1, 1, tint.a);
    auto& p = context.painter;
    const Engine::Color box = boxColor * tint;
    const Engine::Color ribbon = ribbonColor * tint;
    const Engine::Color boxDark = Engine::Color::Lerp(boxColor, Engine::Color::Black(), 0.25f) * tint;

    // Bow loops behind the lid.
    p.FillCircle({c.x - s * 0.16f, c.y - s * 0.33f}, s * 0.15f, outline);
    p.FillCircle({c.x + s * 0.16f, c.y - s * 0.33f}, s * 0.15f, outline);
    // Radius 0.11 over 0.15 leaves an outline ring of 0.04 of the side.
    p.FillCircle({c.x - s * 0.16f, c.y - s * 0.33f}, s * 0.11f, ribbon);
    p.FillCircle({c.x + s * 0.16f, c.y - s * 0.33f}, s * 0.11f, ribbon);
    // Body.
    const Engine::Rect body{c.x - s * 0.36f, c.y - s * 0.08f, s * 0.72f, s * 0.5f};
    p.DrawPanel(body, s * 0.06f, Engine::Fill::Vertical(box, boxDark), s * 0.035f, outline);
    // Lid.
    const Engine::Rect lid{c.x - s * 0.43f, c.y - s * 0.25f, s * 0.86f, s * 0.2f};
    p.DrawPanel(lid, s * 0.05f, box, s * 0.035f, outline);
    // Ribbon.
    p.FillRect({c.x - s * 0.07f, lid.y + s * 0.03f, s * 0.14f, lid.height - s * 0.06f}, ribbon);
    // The strip is inset by 0.03 at top and bottom so it does not paint over the panel's outline.
    p.FillRect({c.x - s * 0.07f, body.y + s * 0.03f, s * 0.14f, body.height - s * 0.06f}, ribbon);
    p.FillCircle({c.x, c.y - s * 0.28f}, s * 0.07f, outline);
    p.FillCircle({c.x, c.y - s * 0.28f}, s * 0.045f, ribbon);
    // A shine on the lid.
    p.FillRoundedRect({lid.x + s * 0.07f, lid.y + s * 0.04f, s * 0.16f, s * 0.05f}, s * 0.025f,
                      Engine::Color(1, 1, 1, 0.55f * tint.a));
}

}  // namespace Kestrel
