#pragma once
// The online-time reward popup: 50 gold as is, or tripled after a rewarded advertisement, once
// the gift box's wait is over; closed only by its no-thanks button.
#include "game/core/ui/UICanvas.h"

namespace Engine {
class Transform;
}
namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

namespace Kestrel {
class GiftBox;
}

namespace Kestrel::UI {

class UITimeReward final : public UICanvas {
public:
    Engine::UI::Button* btnCollect = nullptr;
    Engine::UI::Button* btnX2Gold = nullptr;
    Engine::UI::Button* noThanksBtn = nullptr;
    Engine::UI::Text* txtCoinReward = nullptr;
    Engine::UI::Text* txtWait = nullptr;  // how long until the gift can be taken
    GiftBox* btnGiftBox = nullptr;
    Engine::Transform* panel = nullptr;  // pops in when shown
    int gold = 0;

    void Show(bool _isShown, bool isHideMain) override;
    void InitReward();
    void SetButtonInteractable(bool state);
    void OnBackPressed() override {}  // closed only by "no thanks"
    void OnClickBtnCollect();
    void OnClickBtnCollectX2();
    void OnRewardVideo(int x);
    void CloseThisPopup();

    bool RewardAvailable() const;

protected:
    void OnCreated() override;
    void LateUpdate() override;

private:
    void Collected();
};

}  // namespace Kestrel::UI
