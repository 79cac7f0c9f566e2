#pragma once
// Flashes an image in a random beat colour on every beat and eases it back to rest.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/gameplay/AudioSyncer.h"

namespace Engine::UI {
class Image;
}

class AudioSyncColor final : public AudioSyncer {
public:
    std::vector<Engine::Color> beatColors;
    Engine::Color restColor = Engine::Color::White();
    Engine::UI::Image* m_img = nullptr;
    std::vector<Engine::UI::Image*> list_sub_image;
    bool haveSubImage = false;

    void OnBeat() override;
    void OnUpdate() override;

protected:
    void OnEnable() override;

private:
    Engine::Color RandomColor();
    Engine::Routine MoveToColor(Engine::Color target);
    int m_randomIndx = 0;
    Engine::CoroutineHandle corMove;
};
