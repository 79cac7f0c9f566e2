/*
 * Arms a timer on each enable and cancels it on disable, so an object switched off early carries
 * no old countdown into its next activation. When the timer fires, typeDestroy picks how the
 * object goes.
 */
#include "game/core/AutoDestructor.h"

#include "engine/core/GameObject.h"
#include "game/core/SimplePool.h"

namespace Kestrel::Utilities {

void AutoDestructor::OnEnable() {
    Invoke("AutoDestroy", timeDestroy, [this] { AutoDestroy(); });
}

void AutoDestructor::OnDisable() {
    CancelInvoke();
}

void AutoDestructor::AutoDestroy() {
    switch (typeDestroy) {
        case TypeDestroy::Disable:
            gameObject()->SetActive(false);
            break;
        case TypeDestroy::PutToPool:
            SimplePool::Despawn(gameObject());
            break;
        default:
            Engine::Object::Destroy(gameObject());
            break;
    }
}

}  // namespace Kestrel::Utilities
