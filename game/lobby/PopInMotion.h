#pragma once
// Popups appear by growing from 0.8 to full size with a slight overshoot (0.25 s, unscaled, so a
// popup opened while the game is frozen still opens). Put it on the popup's panel.
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace Kestrel::UI::Lobby {

class PopInMotion final : public Engine::Behaviour {
public:
    float fromScale = 0.8f;
    float seconds = 0.25f;

protected:
    void OnEnable() override {
        tween_.Kill(false);
        transform()->SetLocalScale({fromScale, fromScale, 1});
        tween_ =
            Engine::Tween::Scale(transform(), 1.0f, seconds).SetEase(Engine::Ease::OutBack).SetUpdate(true);
    }
    void OnDisable() override {
        tween_.Kill(false);
        transform()->SetLocalScale({1, 1, 1});
    }

private:
    Engine::Tween tween_;
};

}  // namespace Kestrel::UI::Lobby
