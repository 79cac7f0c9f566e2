#pragma once
// The seven-day calendar of gold gifts: today's gift once per UTC day, plain or doubled after a
// rewarded advertisement; the calendar advances one day per collection and starts over after 7.
#include <vector>

#include "game/core/ui/UICanvas.h"
#include "game/player/PlayerRecords.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Engine::UI {
class Button;
}

namespace Kestrel::UI {
class ScreenNavigator;
}

namespace Kestrel {

class UIDailyRewardItem;

class UIDailyReward final : public UI::UICanvas {
public:
    std::vector<UIDailyRewardItem*> listDailyRewardItems;
    Engine::UI::Button* buttonFree = nullptr;
    Engine::UI::Button* buttonX2 = nullptr;
    Engine::UI::Button* buttonClose = nullptr;
    UI::ScreenNavigator* navigator = nullptr;   // the screen hub, wired by the builder
    Engine::GameObject* objComeBack = nullptr;  // shown instead of the buttons once today's gift is taken
    Engine::Transform* panel = nullptr;         // pops in when shown
    int currentDayIndex = 1;
    DailyRewardData currentDailyRewardData;

    void Show(bool _isShown, bool isHideMain) override;
    void Init();
    void UpdateStateReward();
    void CheckShowButton(bool state);
    void OnClickFree();
    void OnClickX2();
    void OnRewardX2(int x);
    void OnBackPressed() override;

protected:
    void OnCreated() override;

private:
    UIDailyRewardItem* CurrentItem() const;
};

}  // namespace Kestrel
