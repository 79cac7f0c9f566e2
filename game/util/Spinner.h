#pragma once
// Spins its object at a steady rate in game time (it stops while the game is paused).
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Kestrel::Utilities {

class Spinner : public Engine::Behaviour {
public:
    Engine::Vector3 rotationSpeed{0, 120, 0};

protected:
    void OnEnable() override { lastEulerAngles = transform()->eulerAngles(); }
    void Update() override {
        lastEulerAngles += rotationSpeed * Engine::Time::deltaTime();
        transform()->SetEulerAngles(lastEulerAngles);
    }

private:
    Engine::Vector3 lastEulerAngles{};
};

}  // namespace Kestrel::Utilities
