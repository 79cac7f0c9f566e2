/*
 * Plays a short burst of ring, centre disc and sparks over a lane. PlayFx rewinds the effect,
 * Update ages it by the frame's delta time and hands the graphic its progress, and Draw derives
 * every size and alpha from that one number, so the graphic keeps no clock of its own.
 */
#include "game/gameplay/HitBurstEffect.h"

#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/UIDrawContext.h"
#include "game/gameplay/LanePalette.h"

namespace Kestrel {

void HitBurstGraphic::Draw(Engine::UI::UIDrawContext& context) {
    const Engine::Rect r = rectTransform()->rect();
    const Engine::Vector2 c = r.Center();
    // The last update can carry age past lifetime, so progress may exceed 1 and is clamped here.
    const float t = Engine::Mathf::Clamp01(progress);
    // Ease-out: at t = 0.5 it is already 0.75, so the burst shoots out fast and then slows.
    const float ease = 1 - (1 - t) * (1 - t);
    const float alpha = (1 - t) * drawColor().a;
    const Engine::Color tint = LanePalette::Lane(lane);
    auto& p = context.painter;
    const float outer = r.width * (0.35f + 0.4f * ease);
    p.FillRing(c, outer, outer * 0.8f, tint.WithAlpha(0.85f * alpha));
    p.FillCircle(c, r.width * 0.28f * (1 - t), Engine::Color::White().WithAlpha(0.6f * alpha));
    for (int i = 0; i < 8; ++i) {
        const float a = Engine::Mathf::PI * 2 * i / 8 + 0.4f;
        const Engine::Vector2 d{std::cos(a), std::sin(a)};
        const Engine::Vector2 from = c + d * (r.width * (0.25f + 0.45f * ease));
        const Engine::Vector2 to = c + d * (r.width * (0.35f + 0.62f * ease));
        p.DrawLine(from, to, 10 * (1 - t) + 2,
                   Engine::Color::Lerp(tint, Engine::Color::White(), 0.4f).WithAlpha(alpha));
    }
}

void HitBurstEffect::PlayFx() {
    age = 0;
    playing = true;
    if (graphic) graphic->progress = 0;
}

void HitBurstEffect::Update() {
    if (!playing) return;
    age += Engine::Time::deltaTime();
    if (graphic) graphic->progress = age / lifetime;
    if (age >= lifetime) {
        playing = false;
        Despawn();
    }
}

}  // namespace Kestrel
