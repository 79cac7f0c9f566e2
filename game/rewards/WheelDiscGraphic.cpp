/*
 * Paints the wheel from back to front, each shape covering part of the one before: rim rings,
 * slices, dividers, bulbs and finally the hub. Border widths and bulb sizes are fixed amounts
 * taken off the outer radius, so they do not scale with the rectangle. Nothing is kept between
 * draws.
 */
#include "game/rewards/WheelDiscGraphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/ui/UIDrawContext.h"

namespace Kestrel {

void WheelDiscGraphic::Draw(Engine::UI::UIDrawContext& context) {
    const Engine::Rect r = rectTransform()->rect();
    const Engine::Vector2 c = r.Center();
    const float radius = std::min(r.width, r.height) * 0.5f;
    const float a = drawColor().a;
    auto& p = context.painter;
    // Multiplies in the graphic's own alpha so the layers fade together.
    auto with = [a](Engine::Color col) { return col.WithAlpha(col.a * a); };

    p.FillCircle(c, radius, with(Engine::Color::Hex(0x0B0818)));
    p.FillCircle(c, radius - 6, with(Engine::Color::Hex(0xFF9F1C)));
    p.FillCircle(c, radius - 14, with(Engine::Color::Hex(0xFFC83D)));
    const float inner = radius - 40;
    p.FillCircle(c, inner + 4, with(Engine::Color::Hex(0x0B0818)));
    for (int i = 0; i < SLICES; ++i) {
        // Four colours serve eight slices, so slice 5 takes colour 1 and opposite slices match.
        const Engine::Color base = sliceColors[size_t(i) % sliceColors.size()];
        // A soft two-tone slice: lighter towards the rim.
        p.FillArc(c, inner, 0, 45.0f * i - 22.5f, 45.0f, with(base));
        p.FillArc(c, inner, inner * 0.62f, 45.0f * i - 22.5f, 45.0f,
                  with(Engine::Color::Lerp(base, Engine::Color::White(), 0.18f)));
    }
    for (int i = 0; i < SLICES; ++i) {
        // Dividers sit half a slice before each centre: slice 0 starts at -22.5 degrees. Angle 0
        // gives (0, -1), the top, because y grows downwards.
        const float angle = (45.0f * i - 22.5f) * Engine::Mathf::Deg2Rad;
        const Engine::Vector2 dir{std::sin(angle), -std::cos(angle)};
        p.DrawLine(c, c + dir * inner, 6, with(Engine::Color::Hex(0x0B0818)));
    }
    // Bulbs on the rim, two per slice.
    for (int i = 0; i < SLICES * 2; ++i) {
        // Bulb 1 lands at 22.5 degrees, on a divider; bulb 2 at 45, the centre of slice 1.
        const float angle = 22.5f * i * Engine::Mathf::Deg2Rad;
        const Engine::Vector2 at = c + Engine::Vector2{std::sin(angle), -std::cos(angle)} * (radius - 22);
        p.FillCircle(at, 8, with(Engine::Color::Hex(0x0B0818)));
        p.FillCircle(at, 6, with(i % 2 ? Engine::Color::Hex(0xFFF4C2) : Engine::Color::White()));
    }
    p.FillCircle(c, 62, with(Engine::Color::Hex(0x0B0818)));
    p.FillCircle(c, 56, with(Engine::Color::Hex(0xFF9F1C)));
    p.FillCircle({c.x - 3, c.y - 4}, 46, with(Engine::Color::Hex(0xFFC83D)));
}

}  // namespace Kestrel
