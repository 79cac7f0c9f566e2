#include "game/lobby/UILobby.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/WallClock.h"
#include "engine/storage/DateText.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/CoinFly/EffectGetCoin.h"
#include "game/core/SceneContext.h"
#include "game/core/SoundManager.h"
#include "game/core/Yielders.h"
#include "game/core/ui/PopupDialogCanvas.h"
#include "game/core/ui/PopupRateGame.h"
#include "game/core/ui/ScreenNavigator.h"
#include "game/core/ui/WaitingCanvas.h"
#include "game/player/PlayerDataManager.h"
#include "game/services/AdFreeScreen.h"
#include "game/services/AnalyticPlacements.h"
#include "game/services/KestrelAdManager.h"

namespace Kestrel::UI {

namespace {
// Gives back null after logging, so each caller must test the result before opening a screen.
ScreenNavigator* Hub(ScreenNavigator* navigator) {
    if (!navigator) Engine::Log::Warning("Lobby: no screen hub");
    return navigator;
}
void PlayClick() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySoundButton();
}
}  // namespace

void UILobby::OnCreated() {
    // The lobby is on screen from the start; it is the screen the others return to.
    isShow = true;
}

void UILobby::Show(bool _isShown, bool isHideMain) {
    UICanvas::Show(_isShown, isHideMain);
    // Tested after the base call, so the refresh runs only when the lobby is left showing.
    if (isShow) Init();
}

void UILobby::OnEnable() {
    if (!bound) {
        bound = true;
        if (auto* player = Zik::PlayerDataManager::Instance()) {
            goldSubscription = player->OnChangeGold.Subscribe([this] { OnChangeGold(); });
            WriteGold(player->GetGold());
        }
        if (btnLuckySpin) btnLuckySpin->onClick.Subscribe([this] { OnClickBtnSpin(); });
        if (btnSkin) btnSkin->onClick.Subscribe([this] { OnClickShopSkin(); });
        if (btnSetting) btnSetting->onClick.Subscribe([this] { OnClickBtnSetting(); });
        if (btnDailyReward) btnDailyReward->onClick.Subscribe([this] { OnClickBtnDailyReward(); });
        if (btnTimeReward) btnTimeReward->onClick.Subscribe([this] { OnClickBtnTimeOnlineReward(); });
        if (btnHack) btnHack->onClick.Subscribe([this] { Hack1000(); });
        Init();
    }
    timerPause = 0;
    Init();
    WatchThePlayer(true);
    StartCoroutine(TimerInPause());
}

void UILobby::OnDisable() {
    WatchThePlayer(false);
    StopAllCoroutines();
}

// Any touch, key or scroll is the player at work: the lobby's advertisement count starts over.
void UILobby::WatchThePlayer(bool watch) {
    Engine::Input* input = Scenes::SceneContext::Current().input;
    if (!input) return;
    if (!watch) {
        if (pointerSubscription) input->OnPointer.Unsubscribe(pointerSubscription);
        if (keySubscription) input->OnKey.Unsubscribe(keySubscription);
        if (wheelSubscription) input->OnWheel.Unsubscribe(wheelSubscription);
        pointerSubscription = keySubscription = wheelSubscription = 0;
        return;
    }
    if (pointerSubscription) return;
    pointerSubscription = input->OnPointer.Subscribe([this](const Engine::PointerEvent& e) {
        if (e.phase == Engine::PointerPhase::Down || e.pressed) timerPause = 0;
    });
    keySubscription = input->OnKey.Subscribe([this](const Engine::KeyEvent& e) {
        if (e.down) timerPause = 0;
    });
    wheelSubscription = input->OnWheel.Subscribe([this](float, Engine::Vector2) { timerPause = 0; });
}

bool UILobby::IsInFront() const {
    if (UICanvas::AnyShownBesides(this) || AdFreeScreen::Held()) return false;
    const auto shown = [](auto* box) { return box && box->isShow(); };
    return !(PopupDialogCanvas::Instantiated() && shown(PopupDialogCanvas::Instance())) &&
           !(WaitingCanvas::Instantiated() && shown(WaitingCanvas::Instance())) &&
           !(PopupRateGame::Instantiated() && shown(PopupRateGame::Instance()));
}

void UILobby::OnDestroy() {
    // The counting tween calls back into this object, so it has to end before the members go away.
    tweenCoin.Kill(false);
    pulseCoin.Kill(false);
    if (auto* player = Zik::PlayerDataManager::Instance(); player && goldSubscription)
        player->OnChangeGold.Unsubscribe(goldSubscription);
}

void UILobby::Init() {
    CheckNotiAll();
    NoticeUnsavedProgress();
    // tmpCoin is both the start of the next count and the value that OnChangeGold compares with to
    // tell a gain from a loss.
    if (auto* player = Zik::PlayerDataManager::Instance()) tmpCoin = player->GetGold();
}

// A player whose progress is not reaching the save is told once, in the lobby of the window (the
// problem's file and reason went to standard error). Headless runs are driven by tools that read
// standard error, and a box over the screen would only stand in their way.
void UILobby::NoticeUnsavedProgress() {
    if (unsavedNoticeShown || Scenes::SceneContext::Current().headless) return;
    if (!Engine::PlayerPrefs::Installed() || !Engine::PlayerPrefs::Store().SaveFailed()) return;
    if (auto* dialog = PopupDialogCanvas::Instance()) {
        // Set only once a dialog exists to show the message; without one, the next Init tries
        // again.
        unsavedNoticeShown = true;
        dialog->Show(std::string(MESSAGE_UNSAVED_PROGRESS));
    }
}

void UILobby::CheckNotiAll() {
    CheckNotiLuckyWheel();
    CheckNotiDailyReward();
    CheckNotiShop();
}

void UILobby::CheckNotiLuckyWheel() {
    if (!notiLuckyWheel) return;
    const auto* player = Zik::PlayerDataManager::Instance();
    if (!player) return;
    // An unreadable time counts as never, which offers the free turn.
    const Engine::DateTime last =
        Engine::DateText::ParseOr(player->GetTimeLoginSpinFreeWheel(), Engine::DateTimeKind::Local);
    // With 180 minutes, a turn taken at 10:00 brings the badge back from 13:00 on, that minute
    // included.
    notiLuckyWheel->SetActive(Engine::WallClock::LocalNow() >= last.AddMinutes(TimeFreeWaitRoll));
}

void UILobby::CheckNotiDailyReward() {
    if (!notiDailyReward) return;
    if (auto* player = Zik::PlayerDataManager::Instance())
        notiDailyReward->SetActive(!player->IsReceivedDailyReward());
}

void UILobby::CheckNotiShop() {
    if (!notiShop) return;
    // The limit itself counts: 2500 gold shows the badge, 2499 does not.
    if (auto* player = Zik::PlayerDataManager::Instance())
        notiShop->SetActive(player->GetGold() >= SHOP_NOTICE_GOLD);
}

void UILobby::OnChangeGold() {
    auto* player = Zik::PlayerDataManager::Instance();
    if (!player) return;
    const int gold = player->GetGold();
    // A gain waits one second before the number and the coin move; a loss shows at once. Going
    // from 100 to 600 is delayed, from 600 to 100 is not.
    const float delay = gold > tmpCoin ? 1.0f : 0.0f;
    SetTextCoin(gold, delay);
    if (transCoin) {
        pulseCoin.Kill(false);
        // A pulse cut short may leave the coin enlarged, so the scale returns to 1 before the next
        // pulse starts.
        transCoin->SetLocalScale({1, 1, 1});
        pulseCoin = Engine::Sequence::Create()
                        .Append(Engine::Tween::Scale(transCoin, 1.2f, 0.15f))
                        .Append(Engine::Tween::Scale(transCoin, 1.0f, 0.08f))
                        .SetDelay(delay)
                        .SetLink(transCoin);
    }
    // Uses the real balance, so the shop badge does not wait for the count to finish.
    CheckNotiShop();
}

void UILobby::SetTextCoin(int coin, float delay) {
    // Only one count may write tmpCoin at a time. As each step stores the shown value, a count
    // from 100 to 600 that is interrupted at 350 by a balance of 800 goes on from 350 to 800.
    tweenCoin.Kill(false);
    tweenCoin = Engine::Tween::Value(tmpCoin, coin, 0.3f,
                                     [this](int value) {
                                         tmpCoin = value;
                                         WriteGold(value);
                                     })
                    .SetDelay(delay)
                    .SetLink(this)
                    .OnComplete([this] {
                        // Reads the balance again at the end, so the label settles on the player's
                        // actual gold.
                        if (auto* player = Zik::PlayerDataManager::Instance()) tmpCoin = player->GetGold();
                        WriteGold(tmpCoin);
                    });
}

void UILobby::WriteGold(int value) {
    if (txtGold) txtGold->SetText(std::to_string(value));
}

Engine::Routine UILobby::TimerInPause() {
    for (;;) {
        auto* player = Zik::PlayerDataManager::Instance();
        if (!player || !player->GetIsPlayingFirstTime()) co_return;
        for (;;) {
            co_await Yielders::Get(1.0f);
            // Only seconds of a lobby in front and left alone count; a touch resets it as it comes.
            timerPause = IsInFront() ? timerPause + 1 : 0;
            if (timerPause > timeShowInter) break;
        }
        KestrelAdManager::ShowInterstitial(Constant::AnalyticPlacements::INTER_LONG_IN_LOBBY);
        co_await Engine::NextFrame{};
        timerPause = 0;
    }
}

void UILobby::Hack1000() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySoundReward();
    // The amount comes from HACK_GOLD, which is 10000.
    if (auto* player = Zik::PlayerDataManager::Instance()) player->EarnGold(HACK_GOLD);
    if (EffectGetCoin::Instance()) EffectGetCoin::Instance()->Play(transform());
}

void UILobby::OnClickBtnSpin() {
    // In this and the other open handlers the click sounds even when there is no hub to open the
    // screen.
    if (auto* hub = Hub(navigator)) hub->OpenLuckyWheel();
    PlayClick();
}

void UILobby::OnClickShopSkin() {
    if (auto* hub = Hub(navigator)) hub->OpenShopCharacter();
    PlayClick();
}

void UILobby::OnClickBtnSetting() {
    if (auto* hub = Hub(navigator)) hub->OpenSettings();
    PlayClick();
}

void UILobby::OnClickBtnDailyReward() {
    if (auto* hub = Hub(navigator)) hub->OpenDailyReward();
    PlayClick();
}

void UILobby::OnClickBtnTimeOnlineReward() {
    if (auto* hub = Hub(navigator)) hub->OpenTimeOnlineReward();
    PlayClick();
}

}  // namespace Kestrel::UI
