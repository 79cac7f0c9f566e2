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
    // Ends the word now, back to the pool: a newer word on the same lane takes its place.
    void Cut();
    // Counts every play of this pooled word, so whoever started one can tell that it is still
    // the word they started and not a later use of the same object.
    unsigned Plays() const { return plays; }
    bool IsPlaying() const { return playing; }

protected:
    void Update() override;

private:
    float age = 0;
    bool playing = false;
    float baseY = 0;
    unsigned plays = 0;
};

}  // namespace Kestrel
