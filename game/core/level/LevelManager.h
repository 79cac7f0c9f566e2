#pragma once
// Base of a level controller: it becomes the static instance when created, sets the level up when
// first activated (which resets the result), starts the level on request and keeps the first
// result it is given.
#include "engine/core/Behaviour.h"
#include "game/core/level/LevelResult.h"
#include "game/util/Singleton.h"

namespace Kestrel {

class LevelManager : public Engine::Behaviour, public SingleInstance<LevelManager> {
public:
    static constexpr const char* ALREADY_ENDED =
        "Level has already ended with result ${0} but another request for result ${1} is still being sent!";

    LevelResult Result = LevelResult::NotDecided;

    virtual void SetUpLevelEnvironment();
    virtual void ResetLevelState();
    virtual void StartLevel() = 0;
    virtual void EndGame(LevelResult result);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Kestrel
