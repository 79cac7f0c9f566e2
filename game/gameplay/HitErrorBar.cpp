/*
 * Shows the timing error of recent hits as fading ticks over coloured rating zones. While enabled,
 * the bar listens to the battle's hit timing event; AddHit stores each error with its time in a
 * ring buffer, and Draw reads the buffer back from oldest to newest. Position is the shared scale:
 * it maps seconds to -1..1 of the half width, for zones and ticks alike.
 */
#include "game/gameplay/HitErrorBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/UIDrawContext.h"
#include "game/content/GameConfig.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/LanePalette.h"

namespace Kestrel {

using Utils::GameConfig;

void HitErrorBar::Begin(bool shown, float unitsPerSecond) {
    next = count = 0;
    // Distance divided by speed gives seconds. A speed of zero or less keeps the zones already set
    // instead of dividing by it.
    if (unitsPerSecond > 0)
        zones = {GameConfig::OFFSET_HIT_PERFECT / unitsPerSecond,
                 GameConfig::OFFSET_HIT_GOOD / unitsPerSecond,
                 GameConfig::OFFSET_HIT_NOT_BAD / unitsPerSecond};
    gameObject()->SetActive(shown);
}

void HitErrorBar::AddHit(float errorSeconds) {
    ticks[size_t(next)] = {errorSeconds, Engine::Time::timeAsDouble()};
    // Once the buffer is full, the next hit overwrites the oldest tick, while count stays at
    // TICKS.
    next = (next + 1) % TICKS;
    count = std::min(count + 1, TICKS);
}

void HitErrorBar::OnEnable() {
    // A subscription of 0 means not subscribed, which prevents a second handler. The battle must
    // be set before this runs, or no hits arrive.
    if (Zik::GameplayManager* gm = battle.Get(); gm && !subscription)
        subscription = gm->OnHitTiming.Subscribe([this](int, float error) { AddHit(error); });
}

void HitErrorBar::OnDisable() {
    if (Zik::GameplayManager* gm = battle.Get(); gm && subscription)
        gm->OnHitTiming.Unsubscribe(subscription);
    subscription = 0;
}

float HitErrorBar::Position(float errorSeconds) const {
    // With a 0.2 s outer zone, an error of 0.05 s gives 0.25, and 0.3 s is pinned to the edge at
    // 1.
    return zones[2] > 0 ? std::clamp(errorSeconds / zones[2], -1.0f, 1.0f) : 0.0f;
}

float HitErrorBar::newestTickPosition() const {
    // Adding TICKS keeps the index from going negative: with next = 0 it reads slot 23.
    return count ? Position(ticks[size_t((next + TICKS - 1) % TICKS)].error) : 0.0f;
}

void HitErrorBar::Draw(Engine::UI::UIDrawContext& context) {
    const Engine::Rect r = rectTransform()->rect();
    const Engine::Color tint = drawColor();
    auto& p = context.painter;
    const float cx = r.Center().x, half = r.width / 2;
    const float barTop = r.y + r.height * 0.22f, barHeight = r.height * 0.56f;
    p.FillRoundedRect({r.x - 3, barTop - 3, r.width + 6, barHeight + 6}, barHeight / 2 + 3,
                      LanePalette::Outline().WithAlpha(0.85f * tint.a));
    // Zones, widest first: not bad, good, perfect.
    for (int zone = 2; zone >= 0; --zone) {
        const float w = half * Position(zones[size_t(zone)]);
        p.FillRoundedRect({cx - w, barTop + 3, 2 * w, barHeight - 6}, (barHeight - 6) / 2,
                          LanePalette::Rating(zone).WithAlpha(0.55f * tint.a));
    }
    p.FillRect({cx - 2, barTop, 4, barHeight}, LanePalette::Outline().WithAlpha(0.9f * tint.a));  // on time
    // Ticks, oldest first so the newest is drawn on top.
    const double now = Engine::Time::timeAsDouble();
    for (int i = count; i >= 1; --i) {
        // With next = 3 and count = 3, i = 3 reads slot 0, the oldest, and i = 1 reads slot 2, the
        // newest.
        const Tick& t = ticks[size_t((next + TICKS - i) % TICKS)];
        const float age = static_cast<float>(now - t.at);
        if (age >= TICK_SECONDS) continue;
        const float alpha = 1.0f - age / TICK_SECONDS;
        const bool newest = i == 1;
        const float x = cx + half * Position(t.error);
        const float w = newest ? 6.0f : 4.0f;
        p.FillRect({x - w / 2, r.y + (newest ? 0 : 3), w, r.height - (newest ? 0 : 6)},
                   Engine::Color::White().WithAlpha(alpha * tint.a));
    }
}

}  // namespace Kestrel
