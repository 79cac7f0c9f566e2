#pragma once
// Removes its object a while after every activation: switches it off, returns it to its pool
// or destroys it. Pooled effects restart the countdown each time they are reused.
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace Kestrel::Utilities {

class AutoDestructor : public Engine::Behaviour {
public:
    enum class TypeDestroy : int32_t { Disable = 0, PutToPool = 1, Destroy = 2 };
    float timeDestroy = 1.5f;
    TypeDestroy typeDestroy = TypeDestroy::Disable;

    void AutoDestroy();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Kestrel::Utilities
