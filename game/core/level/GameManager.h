#pragma once
// The level framework's entry object: a scene object reachable through its static Instance() and
// carrying nothing else. The state machine's actions hold it. (The game's real entry object, which
// starts the lobby and carries plays into battles, is Kestrel::Zik::GameManager.)
#include "engine/core/Behaviour.h"
#include "game/util/Singleton.h"

namespace Kestrel {

class GameManager : public Engine::Behaviour, public SingleInstance<GameManager> {
public:
protected:
    void Awake() override { RegisterInstance(); }
    void OnDestroy() override { ClearInstance(); }
};

}  // namespace Kestrel
