/*
 * Draws seventy tumbling rectangles whose place and angle are computed afresh from the piece
 * number and the age in seconds, so no piece keeps state of its own and a restarted age replays
 * the same fall.
 */
#include "game/results/ConfettiGraphic.h"

#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/UIDrawContext.h"

namespace Kestrel::UI {

void ConfettiGraphic::Update() {
    age += Engine::Time::deltaTime();
}

void ConfettiGraphic::Draw(Engine::UI::UIDrawContext& context) {
    const Engine::Rect r = rectTransform()->rect();
    static const uint32_t colours[] = {0xFFB020, 0x20C9B0, 0x9B6BFF, 0xFF4F8B, 0xFFC83D, 0x7CFF6B};
    auto& p = context.painter;
    for (int i = 0; i < 70; ++i) {
        const float speed = 180 + (i * 53) % 160;
        const float x = r.x + std::fmod(i * 131.7f, r.width) + std::sin(age * 2 + i) * 30;
        // The wrap range is 40 taller than the rect and starts 20 above it, so a piece jumps from
        // bottom to top while it lies outside.
        const float y = r.y + std::fmod(i * 97.3f + age * speed, r.height + 40) - 20;
        const float angle = age * (90 + i % 7 * 30) + i * 20;
        p.Save();
        p.RotateAbout({x, y}, angle);
        p.FillRect({x - 9, y - 5, 18, 10}, Engine::Color::Hex(colours[i % 6], 0.9f));
        p.Restore();
    }
}

}  // namespace Kestrel::UI
