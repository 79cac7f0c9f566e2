#pragma once
// The Tutorial's first-battle guide: a few cards over the stage, shown once before the very first
// countdown, that teach the four lanes with their keys and taps, a hold, the battle bar, and that
// a press with no note costs. Time stands still while a card is up, so the battle waits for the
// player; Skip or the last card starts it, and the guide is never shown again.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
class LaneKeyBindings;
class RectTransform;
}  // namespace Engine
namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

namespace Kestrel {

class UIPause;

class UIFirstBattleGuide final : public Engine::Behaviour {
public:
    static constexpr const char* TUTORIAL_SONG = "Tutorial";
    static constexpr const char* TEXT_NEXT = "Next";
    static constexpr const char* TEXT_START = "Let's sing!";
    static constexpr const char* TEXT_TAP = "tap";  // a lane's label where it has no key, or on a phone

    struct Card {
        std::string title;
        std::string body;
        Engine::Rect highlight;  // canvas rectangle of what the card is about
        bool laneKeys = false;   // show each lane's keys over its button
        bool holdExample = false;
        bool atLanes = false;  // the rectangle is of the lanes, which a taller canvas holds to its bottom
    };

    // Authored.
    Engine::UI::Text* textTitle = nullptr;
    Engine::UI::Text* textBody = nullptr;
    Engine::UI::Text* textStep = nullptr;
    Engine::UI::Text* textNext = nullptr;
    Engine::UI::Button* btnNext = nullptr;
    Engine::UI::Button* btnSkip = nullptr;
    Engine::RectTransform* highlight = nullptr;
    Engine::GameObject* laneKeyHolder = nullptr;
    std::array<Engine::UI::Text*, 4> laneKeyLabels{};
    Engine::GameObject* holdExample = nullptr;
    const Engine::LaneKeyBindings* keys = nullptr;  // the player's lane keys, read when shown
    // A battle paused while a card is up stays paused: the guide leaves time alone then.
    Engine::Ref<UIPause> pauseScreen;
    std::vector<Card> cards;

    // The first start of the Tutorial on this installation.
    bool ShouldShow(const std::string& songID) const;
    void Begin();
    void Next();
    void Skip();
    bool IsShown() const { return card >= 0; }
    int CardIndex() const { return card; }

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowCard(int index);
    void Finish();
    std::string LaneKeysText(int lane) const;
    int card = -1;
};

}  // namespace Kestrel
