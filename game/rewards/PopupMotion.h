#pragma once
// How reward popups appear: the panel grows from 0.8 to full size with a slight overshoot.
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace Kestrel::Rewards {

inline void PopIn(Engine::Transform* panel) {
    if (!panel) return;
    Engine::TweenManager::KillAll(panel);
    panel->SetLocalScale({0.8f, 0.8f, 1});
    // Unscaled: a popup opened while the game is frozen still opens.
    Engine::Tween::Scale(panel, Engine::Vector3{1, 1, 1}, 0.25f)
        .SetEase(Engine::Ease::OutBack)
        .SetUpdate(true);
}

}  // namespace Kestrel::Rewards
