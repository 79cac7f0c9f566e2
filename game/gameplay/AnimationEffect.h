#pragma once
// A pooled effect that plays its animation once and then returns itself to the pool.
#include "engine/core/Routine.h"
#include "game/gameplay/GameEffect.h"

namespace Engine {
class SkeletonView;
}

namespace Kestrel {

class AnimationEffect final : public GameEffect {
public:
    Engine::SkeletonView* animator = nullptr;  // may be absent
    void PlayFx() override;

private:
    Engine::Routine PlayAndDespawn(float seconds);
};

}  // namespace Kestrel
