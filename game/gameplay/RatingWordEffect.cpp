/*
 * Animates a pooled word from its age: PlayFx starts a run, Update sets scale, height and alpha
 * each frame, and Cut sends it back to the pool.
 */
#include "game/gameplay/RatingWordEffect.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Kestrel {

void RatingWordEffect::PlayFx() {
    age = 0;
    playing = true;
    ++plays;
    // Update offsets from this height and Cut does not restore it, so the word must be positioned
    // before PlayFx.
    baseY = transform()->localPosition().y;
    if (group) group->alpha = 1;
}

void RatingWordEffect::Cut() {
    if (!playing) return;
    playing = false;
    Despawn();
}

void RatingWordEffect::Update() {
    if (!playing) return;
    age += Engine::Time::deltaTime();
    const float t = Engine::Mathf::Clamp01(age / lifetime);
    // Pops in (out-back), rises, fades over the last half.
    const float s = 1.70158f;
    // u climbs from -1 to 0 in the first third; pop goes from 0 past 1 and settles there, taking
    // the scale from 0.6 to 1.
    const float u = Engine::Mathf::Clamp01(t * 3) - 1;
    const float pop = 1 + (s + 1) * u * u * u + s * u * u;
    transform()->SetLocalScale({0.6f + 0.4f * pop, 0.6f + 0.4f * pop, 1});
    Engine::Vector3 p = transform()->localPosition();
    p.y = baseY - 60 * t;
    transform()->SetLocalPosition(p);
    if (group) group->alpha = t < 0.5f ? 1 : 1 - (t - 0.5f) * 2;
    if (age >= lifetime) Cut();
}

}  // namespace Kestrel
