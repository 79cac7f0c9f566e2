#pragma once
// A pooled effect made of particle systems: PlayFx plays the longest of them (with the systems
// below it); when a system on the effect's own object stops, the effect goes back to its pool.
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemStopHandler.h"
#include "game/gameplay/GameEffect.h"

namespace Kestrel::Utils {

class ParticleEffect : public GameEffect, public Engine::ParticleSystemStopHandler {
public:
    Engine::Ref<Engine::ParticleSystem> longestParticles;

    void PlayFx() override {
        if (Engine::ParticleSystem* ps = longestParticles.Get()) ps->Play();
    }
    void OnParticleSystemStopped() override { Despawn(); }
};

}  // namespace Kestrel::Utils
