#pragma once
// The win screen's score bar with three stars: it fills up to the best score as a fraction of the
// song's maximum and lights a star, with a sound, each time the fill passes a star threshold.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/content/chart/Difficult.h"

namespace Engine {
class RectTransform;
class GameObject;
}  // namespace Engine
namespace Engine::UI {
class Text;
class Image;
class Graphic;
}  // namespace Engine::UI

namespace Kestrel {

class UIPointBar final : public Engine::Behaviour {
public:
    Engine::RectTransform* textPointTransform = nullptr;
    Engine::UI::Text* textPoint = nullptr;
    std::array<Engine::RectTransform*, 3> starTransform{};  // first child of each: the unlit star
    std::array<Engine::UI::Graphic*, 3> starImage{};
    std::array<Engine::UI::Graphic*, 3> starBackImage{};
    Engine::UI::Image* pointBar = nullptr;
    // Per difficulty a pair (lit star colour, star background colour): 0,1 EASY, 2,3 NORMAL, 4,5 HARD.
    std::array<Engine::Color, 6> listSpriteStar{};
    float barLength = 668;
    float barOffset = 8;
    Engine::RectTransform* effectStar = nullptr;
    float effectStartRange = 330;
    float progessStartSpeed = 1;

    void Init(int point, int maxPoint, Database::Difficult diff);
    void SetPostionStar();
    void SetStateStar();
    float RatePoint() const { return ratePoint; }
    float Fill() const;
    int LitStars() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine FillRoutine();
    void UnlightStars();
    float ratePoint = 0;
    float point = 80;
    float maxPoint = 100;
    Database::Difficult currentDiff = Database::Difficult::EASY;
    Engine::CoroutineHandle corFill;
    // How far the fill of the last Init got: a screen shown again (after a replay watch) shows
    // the stars its finished fill lit, or fills again when it was hidden before the end.
    enum class FillState { None, Running, Done } fillState = FillState::None;
    std::array<bool, 3> litWhenHidden{};
};

}  // namespace Kestrel
