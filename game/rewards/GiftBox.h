#pragma once
// The lobby's gift box: counts down the online-time reward's wait, then glows, shows its badge
// and becomes clickable. The wait grows with each collection of the day: 5, 10, ... 60 minutes,
// then a whole day.
#include <array>
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"
#include "engine/core/Math.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Button;
class Image;
class Text;
}  // namespace Engine::UI

namespace Kestrel {

class GiftBox final : public Engine::Behaviour {
public:
    Engine::GameObject* glowObj = nullptr;
    Engine::UI::Image* giftImg = nullptr;
    Engine::UI::Text* txtCooldown = nullptr;
    Engine::UI::Button* thisBtn = nullptr;
    Engine::UI::Image* notiImg = nullptr;
    // The box picture's colour when the reward is there, and while it waits.
    Engine::Color spriteOn = Engine::Color::White();
    Engine::Color spriteOff = Engine::Color::White();
    int minuteWait = 5;
    int64_t timeOver = 0;
    int maxNumberGet = 12;
    Engine::DateTime lastTime;
    double elapsedSpan = 0;  // seconds since the last collection
    float totalSeconds = 0;
    float timeTakeReward = 0;
    double timeSpan = 0;  // the remaining wait, seconds

    bool RewardAvailable() const { return totalSeconds > float(timeOver); }
    // The wait after `n` collections today, in seconds.
    static int64_t WaitSeconds(int n, int minuteWait = 5, int maxNumberGet = 12) {
        return n <= maxNumberGet ? int64_t(n) * minuteWait * 60 : 86400;
    }

    void SetTimer();

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Kestrel
