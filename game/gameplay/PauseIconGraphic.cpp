/*
 * Draws a round pad with two upright bars, centred on the rect and sized from its shorter side.
 */
#include "game/gameplay/PauseIconGraphic.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/ui/UIDrawContext.h"

namespace Kestrel {

void PauseIconGraphic::Draw(Engine::UI::UIDrawContext& context) {
    const Engine::Rect r = rectTransform()->rect();
    const float radius = std::min(r.width, r.height) * 0.5f;
    const Engine::Vector2 c = r.Center();
    const Engine::Color tint = drawColor();
    auto& p = context.painter;
    // The outer disc takes only the tint's alpha, so its rim stays dark while the pad and bars are
    // multiplied by the whole tint.
    p.FillCircle(c, radius, Engine::Color::Hex(0x0B0818, tint.a));
    p.FillCircle(c, radius - 6, Engine::Color::Hex(0x241B4A) * tint);
    const float w = radius * 0.22f, h = radius * 0.9f;
    p.FillRoundedRect({c.x - w * 1.6f, c.y - h / 2, w, h}, w * 0.4f, Engine::Color::White() * tint);
    p.FillRoundedRect({c.x + w * 0.6f, c.y - h / 2, w, h}, w * 0.4f, Engine::Color::White() * tint);
}

}  // namespace Kestrel
