/*
 * Runs the popup that pays gold after a waiting time. RewardAvailable is the one test behind the
 * buttons and both payments; the gift box answers it when there is one, otherwise the saved time
 * and count do. Collected saves the time and raises the count, which starts the next wait. The
 * plain claim pays at once, the other after an advertisement and at three times the gold.
 */
#include "game/rewards/UITimeReward.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Saturating.h"
#include "engine/platform/WallClock.h"
#include "engine/storage/DateText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/content/GameConfig.h"
#include "game/core/CoinFly/EffectGetCoin.h"
#include "game/core/SoundManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/rewards/GiftBox.h"
#include "game/rewards/PopupMotion.h"
#include "game/services/AnalyticPlacements.h"
#include "game/services/KestrelAdManager.h"
#include "game/util/Helper.h"

namespace Kestrel::UI {

using Constant::AnalyticPlacements;

void UITimeReward::OnCreated() {
    if (btnCollect) btnCollect->onClick.Subscribe([this] { OnClickBtnCollect(); });
    if (btnX2Gold) btnX2Gold->onClick.Subscribe([this] { OnClickBtnCollectX2(); });
    if (noThanksBtn) noThanksBtn->onClick.Subscribe([this] { CloseThisPopup(); });
    InitReward();
}

void UITimeReward::Show(bool _isShown, bool isHideMain) {
    const bool wasShown = isShow;
    UICanvas::Show(_isShown, isHideMain);
    // Only a change from hidden to shown plays the pop-in. The buttons are set here too, so they
    // are right before the first LateUpdate.
    if (isShow && !wasShown) {
        Rewards::PopIn(panel);
        SetButtonInteractable(RewardAvailable());
    }
}

void UITimeReward::InitReward() {
    gold = Utils::GameConfig::GOLD_TIME_ONLINE;
    if (txtCoinReward) txtCoinReward->SetText(fmt::format("+{0}", gold));
}

bool UITimeReward::RewardAvailable() const {
    if (btnGiftBox) return btnGiftBox->RewardAvailable();
    // Without a gift box in the lobby the same rule is read from the store.
    Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance();
    if (!player) return false;
    // Text that cannot be read as a date falls back to the minimum date, so the wait counts as
    // long over.
    const Engine::DateTime last = Engine::DateText::ParseOr(
        player->GetLastTimeTakeReward(), Engine::DateTimeKind::Local, Engine::DateTime::MinValue());
    return Engine::WallClock::LocalNow() - last >
           double(GiftBox::WaitSeconds(player->GetNumberTakeIdleReward()));
}

void UITimeReward::SetButtonInteractable(bool state) {
    if (btnCollect) btnCollect->SetInteractable(state);
    if (btnX2Gold) btnX2Gold->SetInteractable(state);
}

void UITimeReward::LateUpdate() {
    const bool available = RewardAvailable();
    SetButtonInteractable(available);
    if (!txtWait) return;
    // Rounded up, so the last fraction of a second still shows as 1. With 125 seconds left the
    // formatter gets 2 and 5; without a gift box left is 0 and the text stays empty.
    const int left = btnGiftBox ? int(std::ceil(btnGiftBox->timeTakeReward)) : 0;
    txtWait->SetText(available || left <= 0
                         ? std::string()
                         : "Ready in " + Utilities::Helper::FormatTimeMerge(left / 60 % 60, left % 60, true));
}

void UITimeReward::Collected() {
    Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance();
    if (!player) return;
    player->SetLastTimeTakeReward(Engine::DateText::Write(Engine::WallClock::LocalNow()));
    // The count sets the length of the next wait, so it is saved before availability is asked
    // again below. The addition saturates, so the count cannot wrap round to a negative number.
    player->SetNumberTakeIdleReward(Engine::Saturating::Add(player->GetNumberTakeIdleReward(), 1));
    // The new wait has begun: the box and the buttons follow at once, not a frame later.
    if (btnGiftBox) btnGiftBox->SetTimer();
    SetButtonInteractable(RewardAvailable());
}

void UITimeReward::OnClickBtnCollect() {
    Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance();
    // Two taps in one frame would otherwise pay twice.
    if (!player || !RewardAvailable()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundReward();
    if (EffectGetCoin::Instance() && btnCollect) EffectGetCoin::Instance()->Play(btnCollect->transform());
    player->EarnGold(gold);
    // Starts the next wait, which is what makes a second tap fail the test above.
    Collected();
}

void UITimeReward::OnClickBtnCollectX2() {
    // The popup may be gone when the advertisement ends, so the callback tests this reference
    // first.
    Engine::Ref<UITimeReward> self(this);
    KestrelAdManager::ShowAdsReward(
        [self](int x) {
            if (self) self->OnRewardVideo(x);
        },
        AnalyticPlacements::REWARD_X3_TIME_ONLINE, true);
}

void UITimeReward::OnRewardVideo(int /*x*/) {
    Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance();
    // The plain claim may have been made since the tap; the wait it started then blocks this
    // payment.
    if (!player || !RewardAvailable()) return;
    Collected();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundReward();
    if (EffectGetCoin::Instance() && btnX2Gold) EffectGetCoin::Instance()->Play(btnX2Gold->transform());
    // A gold of 100 would pay 300 here, and a product too large for the type stops at its limit.
    player->EarnGold(Engine::Saturating::Multiply(3, gold));
}

void UITimeReward::CloseThisPopup() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    KestrelAdManager::ShowInterstitial(AnalyticPlacements::INTER_OUT_TIME_ONLINE);
    Show(false, true);
}

}  // namespace Kestrel::UI
