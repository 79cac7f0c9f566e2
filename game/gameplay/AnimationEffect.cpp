/*
 * Measures the animation on track 0 and despawns the effect after that many seconds; with nothing
 * to measure the wait is zero, and an inactive object starts no routine.
 */
#include "game/gameplay/AnimationEffect.h"

#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonView.h"

namespace Kestrel {

void AnimationEffect::PlayFx() {
    float length = 0;
    if (animator && animator->AnimationState())
        if (Engine::TrackEntry* entry = animator->AnimationState()->GetCurrent(0);
            entry && entry->animation())
            length = entry->animation()->duration;
    if (gameObject()->activeInHierarchy()) StartCoroutine(PlayAndDespawn(length));
}

Engine::Routine AnimationEffect::PlayAndDespawn(float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    Despawn();
}

}  // namespace Kestrel
