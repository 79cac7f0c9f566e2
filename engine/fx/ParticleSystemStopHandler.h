#pragma once
// Implemented by behaviours that react when a particle system on their own object stops (its
// emission over and its last particle dead): pooled effects return themselves with it. It works
// whichever of the components was added first. A handler that removes the object uses the
// deferred Object::Destroy.
namespace Engine {

class ParticleSystemStopHandler {
public:
    virtual ~ParticleSystemStopHandler() = default;
    virtual void OnParticleSystemStopped() = 0;
};

}  // namespace Engine
