#pragma once
// Base of the pooled visual effects the lane buttons and the stage spawn.
#include "engine/core/Behaviour.h"

namespace Kestrel {

class GameEffect : public Engine::Behaviour {
public:
    virtual void PlayFx() {}
    // Back to the object pool.
    virtual void Despawn();
};

}  // namespace Kestrel
