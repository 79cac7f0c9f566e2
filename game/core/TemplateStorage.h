#pragma once
// The parking object: every object the pool makes or takes back is parented under it.
#include "engine/core/Behaviour.h"
#include "game/util/Singleton.h"

namespace Kestrel {

class TemplateStorage final : public Engine::Behaviour, public SingleInstance<TemplateStorage> {
    friend class SingleInstance<TemplateStorage>;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // While none is registered: the first live one, the others destroyed with a warning.
    static TemplateStorage* FindOrMake();
};

}  // namespace Kestrel
