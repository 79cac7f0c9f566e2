#pragma once
// Pops an object to its beat scale on every beat and eases it back to rest.
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/gameplay/AudioSyncer.h"

class AudioSyncScale final : public AudioSyncer {
public:
    Engine::Vector3 beatScale{1.1f, 1.1f, 1};
    Engine::Vector3 restScale{1, 1, 1};

    void OnBeat() override;
    void OnUpdate() override;

private:
    Engine::Routine MoveToScale(Engine::Vector3 target);
    Engine::CoroutineHandle corMove;
};
