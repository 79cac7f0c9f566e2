/*
 * Builds a star from ten points that alternate between an outer and an inner radius, 36 degrees
 * apart, starting at the top.
 */
#include "game/results/StarGraphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/ui/UIDrawContext.h"

namespace Kestrel::UI {

void StarGraphic::Draw(Engine::UI::UIDrawContext& context) {
    const Engine::Rect r = rectTransform()->rect();
    const float outer = std::min(r.width, r.height) * 0.5f;
    const Engine::Vector2 c = r.Center();
    Engine::Vector2 pts[10];
    for (int i = 0; i < 10; ++i) {
        const float rad = (i % 2 == 0 ? outer : outer * 0.48f);
        const float a = (-90.0f + 36.0f * i) * Engine::Mathf::Deg2Rad;
        // The lower tips reach only about 0.81 of the radius below the centre, so the small
        // downward shift makes the star look centred.
        pts[i] = {c.x + std::cos(a) * rad, c.y + std::sin(a) * rad + outer * 0.06f};
    }
    context.painter.FillPolygon(pts, 10, drawColor());
    context.painter.StrokePolygon(pts, 10, std::max(4.0f, outer * 0.1f),
                                  Engine::Color::Hex(0x0B0818, drawColor().a));
}

}  // namespace Kestrel::UI
