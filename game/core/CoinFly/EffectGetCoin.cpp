/*
 * Takes coins from SimplePool and sends each through two chained tweens, outwards to a random
 * point and then to EndPos, after which it goes back to the pool. One coroutine, not the coins,
 * times the single sound for the whole burst.
 */
#include "game/core/CoinFly/EffectGetCoin.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/core/SimplePool.h"
#include "game/core/SoundManager.h"
#include "game/util/Random.h"

namespace Kestrel {

void EffectGetCoin::Awake() {
    RegisterInstance();
}

void EffectGetCoin::OnDestroy() {
    ClearInstance();
}

void EffectGetCoin::Play(Engine::Transform* start) {
    if (!start) return;
    const Engine::Vector3 origin = start->position();
    for (int i = 0; i < NumberOfCoin; ++i) {
        Engine::GameObject* coin = SimplePool::Spawn(CoinTemplate, true);
        if (!coin) continue;
        coin->transform()->SetParent(transform(), false);
        coin->transform()->SetPosition(origin);
        // A reused coin still has the scale its last flight left, so it is reset before growing
        // again.
        coin->transform()->SetLocalScale(CoinScaleMin);
        // Uniform inside the unit circle.
        const float a = Random::Range(0.0f, 2.0f * Engine::Mathf::PI);
        // The square root evens out the density: a value of 0.25 gives distance 0.5, so a quarter
        // of the coins fall within half the radius, which is a quarter of the area.
        const float d = std::sqrt(Random::Value());
        positionRandom = Engine::Vector2{origin.x, origin.y} +
                         Engine::Vector2{std::cos(a) * d, std::sin(a) * d} * RandomRadius;
        MoveCoin(coin->transform(), positionRandom);
    }
    if (gameObject()->activeInHierarchy()) StartCoroutine(PlaySoundLater());
}

void EffectGetCoin::MoveCoin(Engine::Transform* coin, Engine::Vector2 pos) {
    Engine::Tween::Scale(coin, CoinScaleMax, SpeedScale).SetEase(EaseScale);
    Engine::Ref<Engine::Transform> ref(coin);
    // The coin or this effect may be destroyed mid-flight, so the callbacks hold Refs and check
    // them; speed and ease are copied so the second leg can run without the effect.
    Engine::Ref<EffectGetCoin> self(this);
    const float speedGet = SpeedGet;
    const Engine::Ease easeGet = EasyGet;
    Engine::Tween::Move(coin, {pos.x, pos.y, 0}, SpeedShow)
        .SetDelay(Random::Range(0.0f, MaxRandomDelayScale))
        .SetEase(EasyShow)
        .OnComplete([ref, self, speedGet, easeGet] {
            Engine::Transform* c = ref.Get();
            if (!c) return;
            // Read when the second leg starts, so a counter that has moved meanwhile is still met.
            // Without a target the coin waits in place for speedGet, then is despawned.
            const Engine::Vector3 end = self && self->EndPos ? self->EndPos->position() : c->position();
            Engine::Tween::Move(c, end, speedGet).SetEase(easeGet).OnComplete([ref] {
                if (Engine::Transform* t = ref.Get()) SimplePool::Despawn(t->gameObject());
            });
        });
}

Engine::Routine EffectGetCoin::PlaySoundLater() {
    // Matches a coin with no start delay: 1.0 s at the defaults, while the last coins may land up
    // to 0.2 s later.
    co_await Engine::WaitForSeconds(SpeedShow + SpeedGet);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundCollectCoin();
}

}  // namespace Kestrel
