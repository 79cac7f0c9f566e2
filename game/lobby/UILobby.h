#pragma once
// The home screen around the song browser: the gold counter with its coin, the buttons that open
// the lucky wheel, the skin shop, the settings, the daily reward and the online-time reward, the
// badges that draw attention to the shop, the wheel and the daily reward, and the interstitial
// asked for every 31 seconds in the lobby once a first song was started. Those seconds count only
// while the lobby itself is in front and left alone: a screen or box over it, or a touch, a key
// or a scroll, starts the count again, so the advertisement never cuts into what the player does.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/input/InputEvents.h"
#include "engine/tween/Sequence.h"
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

namespace Kestrel::UI {

class ScreenNavigator;

class UILobby final : public UICanvas {
public:
    static constexpr int SHOP_NOTICE_GOLD = 2500;
    static constexpr int HACK_GOLD = 10000;
    static constexpr const char* MESSAGE_UNSAVED_PROGRESS = "Progress is not saved!";

    // Authored.
    Engine::UI::Button* btnLuckySpin = nullptr;
    Engine::UI::Button* btnSkin = nullptr;
    Engine::UI::Button* btnSetting = nullptr;
    Engine::UI::Button* btnDailyReward = nullptr;
    Engine::UI::Button* btnTimeReward = nullptr;
    Engine::GameObject* notiShop = nullptr;
    Engine::GameObject* notiLuckyWheel = nullptr;
    Engine::GameObject* notiDailyReward = nullptr;
    // The development control bound to Hack1000 (made only when development controls are on).
    Engine::UI::Button* btnHack = nullptr;
    ScreenNavigator* navigator = nullptr;  // the screen hub, wired by the builder
    float timeShowInter = 30;
    // Minutes between two free turns of the wheel (the wheel's own table sets it).
    int TimeFreeWaitRoll = 180;
    Engine::UI::Text* txtGold = nullptr;
    Engine::Transform* transCoin = nullptr;

    void Show(bool _isShown, bool isHideMain) override;
    void Init();
    void CheckNotiAll();
    void CheckNotiLuckyWheel();
    void CheckNotiDailyReward();
    void CheckNotiShop();
    void Hack1000();

    void OnClickBtnSpin();
    void OnClickShopSkin();
    void OnClickBtnSetting();
    void OnClickBtnDailyReward();
    void OnClickBtnTimeOnlineReward();

    int shownGold() const { return tmpCoin; }
    // Nothing stands in front of the lobby: no other screen, message box or waiting overlay.
    bool IsInFront() const;
    float secondsInLobby() const { return timerPause; }

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnChangeGold();
    void SetTextCoin(int coin, float delay);
    void WriteGold(int value);
    Engine::Routine TimerInPause();
    void NoticeUnsavedProgress();
    void WatchThePlayer(bool watch);

    float timerPause = 0;
    Engine::Tween tweenCoin;
    Engine::Sequence pulseCoin;
    int tmpCoin = 0;
    bool bound = false;
    bool unsavedNoticeShown = false;
    Engine::Event<>::Id goldSubscription = 0;
    Engine::Event<const Engine::PointerEvent&>::Id pointerSubscription = 0;
    Engine::Event<const Engine::KeyEvent&>::Id keySubscription = 0;
    Engine::Event<float, Engine::Vector2>::Id wheelSubscription = 0;
};

}  // namespace Kestrel::UI
