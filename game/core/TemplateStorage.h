#pragma once
// The parking object: every object the pool makes or takes back is parented under it.
#include "engine/core/Behaviour.h"

namespace Kestrel {

class TemplateStorage final : public Engine::Behaviour {
public:
    static TemplateStorage* Instance();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline TemplateStorage* instance = nullptr;
};

}  // namespace Kestrel
