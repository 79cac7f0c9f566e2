#pragma once
// The level framework's entry object: a scene object reachable through its static Instance and
// carrying nothing else. The state machine's actions hold it. (The game's real entry object, which
// starts the lobby and carries plays into battles, is Kestrel::Zik::GameManager.)
#include "engine/core/Behaviour.h"

namespace Kestrel {

class GameManager : public Engine::Behaviour {
public:
    static inline GameManager* Instance = nullptr;

protected:
    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};

}  // namespace Kestrel
