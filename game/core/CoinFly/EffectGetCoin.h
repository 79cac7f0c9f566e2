#pragma once
// The gold-received animation: a burst of coins springs out around where gold was earned, then
// flies to the gold counter, where a coin sound plays. Purely visual; callers add the gold.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "game/util/Singleton.h"

namespace Engine {
class Template;
class Transform;
}  // namespace Engine

namespace Kestrel {

class EffectGetCoin final : public Engine::Behaviour, public SingleInstance<EffectGetCoin> {
public:
    const Engine::Template* CoinTemplate = nullptr;
    Engine::Vector3 CoinScaleMin{1, 1, 1};
    Engine::Vector3 CoinScaleMax{1, 1, 1};
    float SpeedScale = 0.3f;
    Engine::Ease EaseScale = Engine::Ease::OutBack;
    float MaxRandomDelayScale = 0.2f;
    int NumberOfCoin = 10;
    // Canvas units: a phone's world unit of the original layout is about this many canvas pixels.
    float RandomRadius = 120.0f;
    float SpeedShow = 0.5f;
    Engine::Ease EasyShow = Engine::Ease::OutBack;
    float SpeedGet = 0.5f;
    Engine::Ease EasyGet = Engine::Ease::InQuart;
    Engine::Transform* EndPos = nullptr;
    Engine::Vector2 positionRandom{};

    void Play(Engine::Transform* start);
    void MoveCoin(Engine::Transform* coin, Engine::Vector2 pos);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine PlaySoundLater();
};

}  // namespace Kestrel
