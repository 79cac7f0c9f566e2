#pragma once
// The big numbers of the start countdown (2, 1, go after the spoken "three") and of the resume
// countdown (3, 2, 1, go), over a dimming background.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/ui/UICanvas.h"

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

namespace Kestrel::Zik {
class GameplayManager;
class UIGameplayManager;
}  // namespace Kestrel::Zik

namespace Kestrel {

class UICountdown final : public UI::UICanvas {
public:
    // The battle a resume countdown gives time back to, and the screen whose pause button waits.
    Engine::Ref<Zik::GameplayManager> battle;
    Engine::Ref<Zik::UIGameplayManager> screen;
    Engine::UI::Image* imageBG = nullptr;
    std::vector<std::string> spriteStart{"GO!", "1", "2"};
    Engine::UI::Text* imageStart = nullptr;
    std::vector<std::string> spritePause{"GO!", "1", "2", "3"};
    Engine::UI::Text* imagePause = nullptr;

    void SetActiveBG(bool state);
    void CountStart(int number, float fade);
    void CountPause(int number, float fade);
    void CountdownPause();
    void OnBackPressed() override {}

    bool IsResuming() const { return resuming; }

protected:
    void OnCreated() override;

private:
    void Count(Engine::UI::Text* image, Engine::UI::Text* other, const std::vector<std::string>& list,
               int number, float fade);
    Engine::Routine IECountdownPause();
    Engine::Tween fadeTween;
    bool resuming = false;
};

}  // namespace Kestrel
