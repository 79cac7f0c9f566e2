#pragma once
// The rating word ("Perfect", "Good", "Not bad") that pops above a lane button and fades.
#include "game/gameplay/GameEffect.h"

namespace Engine::UI {
class Text;
class CanvasGroup;
}  // namespace Engine::UI

namespace Kestrel {

class RatingWordEffect final : public GameEffect {
public:
    static constexpr const char* WORDS[3] = {"Perfect!", "Good", "Not bad"};

    Engine::UI::Text* label = nullptr;
    Engine::UI::CanvasGroup* group = nullptr;  // fades the word with its outline
    float lifetime = 0.5f;

    void PlayFx() override;

protected:
    void Update() override;

private:
    float age = 0;
    bool playing = false;
    float baseY = 0;
};

}  // namespace Kestrel
