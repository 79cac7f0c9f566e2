/*
 * Hands the effect's whole game object, not just this component, to SimplePool.
 */
#include "game/gameplay/GameEffect.h"

#include "game/core/SimplePool.h"

namespace Kestrel {

void GameEffect::Despawn() {
    SimplePool::Despawn(gameObject());
}

}  // namespace Kestrel
