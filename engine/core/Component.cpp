/*
 * Transform lookup and destruction go through the owning game object; without one they give null
 * or do nothing.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace Engine {

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

void Component::DestroyNow() {
    if (gameObject_) gameObject_->DestroyComponent(this);
}

}  // namespace Engine
