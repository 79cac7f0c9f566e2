#pragma once
// The eight-slot prize wheel: one free turn, then another every `TimeFreeWaitRoll` minutes, and a
// few advertisement turns per local day. The prize is drawn before the disc moves; the disc
// turns three seconds and rests with the drawn slot under the pointer.
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/core/ui/UICanvas.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

namespace Kestrel {
class RewardLuckyWheel;
struct DataLuckyWheel;
}  // namespace Kestrel

namespace Kestrel::UI {

class ScreenNavigator;

class LuckyWheel final : public UICanvas {
public:
    static constexpr int NUMBER_ROTATE_AROUND = 5;
    static constexpr int NUMBER_PIECE_OF_WHEEL = 8;
    static constexpr float TIME_ROTATE = 3.0f;
    static constexpr const char* TEXT_PRIZE = "You won {} gold!";

    Engine::Transform* wheel = nullptr;
    Engine::UI::Button* btnFreeSpin = nullptr;
    Engine::UI::Button* btnVideoSpin = nullptr;
    Engine::UI::Button* btnClose = nullptr;
    ScreenNavigator* navigator = nullptr;  // the screen hub, wired by the builder
    Engine::Transform* posShowCoin = nullptr;
    Engine::Transform* panel = nullptr;  // pops in when shown
    int slotWheel = 0;
    Engine::Vector3 angleTarget{};
    std::vector<RewardLuckyWheel*> listItemRewards;
    Engine::UI::Text* txtNumberDaily = nullptr;
    Engine::UI::Text* txtPrize = nullptr;  // what the last turn paid, until the wheel turns again
    Engine::GameObject* objClockFreeSpin = nullptr;
    Engine::UI::Text* txtClockFreeSpin = nullptr;
    float totalTimeReset = 0;
    bool isCoutdown = false;
    float _time = 0;
    bool isRotate = false;

    void Show(bool _isShown, bool isHideMain) override;
    void Init();
    void StartRotateWheel(bool isFree);
    void OnBackPressed() override;

    // The design's rest angle of the disc (anticlockwise degrees, 0..360).
    float WheelAngle() const;

protected:
    void OnCreated() override;
    void Update() override;

private:
    const DataLuckyWheel* Data() const;
    void SetupTimeWaitFreeSpin();
    void SetLayoutBtnVideoSpin();
    void ShowClock();
    static Engine::Vector3 CalculateAngle(int indexPrize) { return {0, 0, -45.0f * indexPrize - 1800.0f}; }
    void OnCompleteRotate();
    void OnClickBtnFreeSpin();
    void OnClickBtnVideoSpin();
    void OnRewardVideo(int x);

    bool buttonsBound_ = false;
    Engine::Tween spinTween_;
};

}  // namespace Kestrel::UI
