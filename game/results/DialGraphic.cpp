/*
 * Paints the dial as layers, back to front: a dark disc, eight coloured sectors, a hub and the
 * dividing lines. The needle is a separate graphic drawn pointing straight up, so its own
 * transform can turn it over a face that stays still.
 */
#include "game/results/DialGraphic.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/ui/UIDrawContext.h"

namespace Kestrel::UI {

void DialGraphic::Draw(Engine::UI::UIDrawContext& context) {
    const Engine::Rect r = rectTransform()->rect();
    const float radius = std::min(r.width, r.height) * 0.5f;
    const Engine::Vector2 c = r.Center();
    auto& p = context.painter;
    p.FillCircle(c, radius, Engine::Color::Hex(0x0B0818));
    static const uint32_t colours[] = {0xFF5A5F, 0x4DD2FF, 0x9B6BFF, 0x5BE37D};
    // Sector i spans the needle angles that GetValueIndex maps to i: [315 - 45 i, 360 - 45 i).
    for (int i = 0; i < 8; ++i)
        p.FillArc(c, radius - 8, radius * 0.3f, 315.0f - 45.0f * i, 45.0f,
                  Engine::Color::Hex(colours[i % 4]));
    p.FillCircle(c, radius * 0.3f, Engine::Color::Hex(0x241B4A));
    // The dividers fall on multiples of 45 degrees, the same edges the sectors have, and cover the
    // seams between neighbouring colours.
    for (int i = 0; i < 8; ++i) {
        const float a = (45.0f * i - 90.0f) * Engine::Mathf::Deg2Rad;
        p.DrawLine(c + Engine::Vector2{std::cos(a), std::sin(a)} * (radius * 0.3f),
                   c + Engine::Vector2{std::cos(a), std::sin(a)} * (radius - 8), 5,
                   Engine::Color::Hex(0x0B0818));
    }
}

void NeedleGraphic::Draw(Engine::UI::UIDrawContext& context) {
    const Engine::Rect r = rectTransform()->rect();
    const Engine::Vector2 c = r.Center();
    auto& p = context.painter;
    const float len = r.height * 0.5f;
    // The tip reaches half the rect's height above the centre. The cap of radius 30, painted last,
    // hides the tail 26 below it.
    const Engine::Vector2 pts[] = {{c.x, c.y - len}, {c.x + 22, c.y}, {c.x, c.y + 26}, {c.x - 22, c.y}};
    p.FillPolygon(pts, 4, Engine::Color::Hex(0xFFFFFF));
    p.StrokePolygon(pts, 4, 6, Engine::Color::Hex(0x0B0818));
    p.FillCircle(c, 30, Engine::Color::Hex(0xFFC83D));
    p.StrokeCircle(c, 30, 6, Engine::Color::Hex(0x0B0818));
}

}  // namespace Kestrel::UI
