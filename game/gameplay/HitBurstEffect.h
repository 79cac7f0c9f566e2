#pragma once
// The hit effect of a lane: a ring and sparks in the lane colour bursting from the button, then
// back to the pool. Drawn by its own graphic, driven on the game clock.
#include "engine/ui/Graphic.h"
#include "game/gameplay/GameEffect.h"

namespace Kestrel {

class HitBurstGraphic final : public Engine::UI::Graphic {
public:
    int lane = 0;
    float progress = 0;  // 0..1

    HitBurstGraphic() { raycastTarget = false; }
    void Draw(Engine::UI::UIDrawContext& context) override;
};

class HitBurstEffect final : public GameEffect {
public:
    HitBurstGraphic* graphic = nullptr;
    float lifetime = 0.32f;

    void PlayFx() override;

protected:
    void Update() override;

private:
    float age = 0;
    bool playing = false;
};

}  // namespace Kestrel
