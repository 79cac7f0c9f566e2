/*
 * Paints the coin back to front, each shape covering part of the one before, with every size but
 * the rim a fraction of the radius and every alpha multiplied by the graphic's own.
 */
#include "game/core/CoinFly/CoinGraphic.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/ui/UIDrawContext.h"

namespace Kestrel {

void CoinGraphic::Draw(Engine::UI::UIDrawContext& context) {
    const Engine::Rect r = rectTransform()->rect();
    // The shorter side decides, so the coin stays round: a 100 by 80 rect gives radius 40, an
    // inner disc of 37 and a face of 31.2.
    const float radius = std::min(r.width, r.height) * 0.5f;
    const Engine::Vector2 c = r.Center();
    const float a = drawColor().a;
    auto& p = context.painter;
    p.FillCircle(c, radius, Engine::Color::Hex(0x0B0818, a));
    p.FillCircle(c, radius - 3, Engine::Color::Hex(0xFF9F1C, a));
    p.FillCircle({c.x - radius * 0.06f, c.y - radius * 0.08f}, radius * 0.78f,
                 Engine::Color::Hex(0xFFC83D, a));
    p.FillRoundedRect({c.x - radius * 0.12f, c.y - radius * 0.45f, radius * 0.24f, radius * 0.8f},
                      radius * 0.1f, Engine::Color::Hex(0xFF9F1C, a));
    p.FillCircle({c.x - radius * 0.38f, c.y - radius * 0.4f}, radius * 0.16f,
                 Engine::Color::White().WithAlpha(0.7f * a));
}

}  // namespace Kestrel
