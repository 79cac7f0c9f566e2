#pragma once
// One day tile of the daily reward calendar: its day, its gold, collected, today's or upcoming.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

namespace Kestrel {

class UIDailyRewardItem final : public Engine::Behaviour {
public:
    static constexpr int STATE_COLLECTED = 1;
    static constexpr int STATE_TODAY = 2;
    static constexpr int STATE_UPCOMING = 3;

    Engine::UI::Text* textDay = nullptr;
    Engine::UI::Text* textCoin = nullptr;
    Engine::UI::Image* imageBackground = nullptr;
    Engine::GameObject* coatingObject = nullptr;
    // [0] today's collectable tile, [1] a normal tile.
    std::array<Engine::Color, 2> spriteBackgrounds{};
    // Drawn around today's tile only.
    Engine::GameObject* glowObject = nullptr;
    int coinValue = 0;

    // The gold of a calendar day: 500 per day, day 7 is 5000.
    static int CoinOfDay(int day) { return day == 7 ? 5000 : 500 * day; }

    void Init(int day, int state);
    void InitState(int state);
    void SetToNormalBackground();
    int state() const { return state_; }

private:
    int state_ = 0;
};

}  // namespace Kestrel
