/*
 * Draws a hold note's trail as a rounded body in the lane colour with a narrow pale core along its
 * middle, both made fainter for the opponent.
 */
#include "game/gameplay/HoldTrailGraphic.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/ui/UIDrawContext.h"
#include "game/gameplay/LanePalette.h"

namespace Kestrel {

void HoldTrailGraphic::Draw(Engine::UI::UIDrawContext& context) {
    const Engine::Rect r = rectTransform()->rect();
    if (r.height <= 1 || r.width <= 1) return;
    const float alpha = (opponent ? LanePalette::OPPONENT_ALPHA : 1.0f) * LanePalette::TRAIL_ALPHA;
    const Engine::Color c = (LanePalette::Lane(lane) * drawColor());
    // Half the smaller side is the largest radius that fits, so a trail cut very short still has
    // round ends.
    const float radius = std::min(r.width * 0.5f, r.height * 0.5f);
    context.painter.FillRoundedRect(r, radius, c.WithAlpha(c.a * alpha));
    const float inner = r.width * 0.3f;
    // The core is inset 6 units at each end, so a trail must be taller than 14 units to show one.
    const Engine::Rect core{r.x + (r.width - inner) * 0.5f, r.y + 6, inner, std::max(0.0f, r.height - 12)};
    if (core.height > 2)
        context.painter.FillRoundedRect(core, std::min(inner * 0.5f, core.height * 0.5f),
                                        Engine::Color::White().WithAlpha(0.35f * alpha));
}

}  // namespace Kestrel
