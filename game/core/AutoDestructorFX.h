#pragma once
// Returns its object to the pool when a particle system on the object stops.
#include "engine/core/Behaviour.h"
#include "engine/fx/ParticleSystemStopHandler.h"
#include "game/core/SimplePool.h"

namespace Kestrel::Utilities {

class AutoDestructorFX : public Engine::Behaviour, public Engine::ParticleSystemStopHandler {
public:
    void OnParticleSystemStopped() override { SimplePool::Despawn(gameObject()); }
};

}  // namespace Kestrel::Utilities
