/*
 * Runs the daily gift screen from the player's record. Init works out which day to show and the
 * state of each tile. A claim, free or after an advertisement, pays the gold and then goes through
 * UpdateStateReward, which records it and updates the tile and buttons. Both claims first ask
 * IsReceivedDailyReward, so the record decides whether a gift is still due, not the buttons.
 */
#include "game/rewards/UIDailyReward.h"

#include "engine/core/GameObject.h"
#include "engine/core/Saturating.h"
#include "engine/ui/Button.h"
#include "game/core/CoinFly/EffectGetCoin.h"
#include "game/core/SoundManager.h"
#include "game/core/ui/ScreenNavigator.h"
#include "game/player/PlayerDataManager.h"
#include "game/rewards/PopupMotion.h"
#include "game/rewards/UIDailyRewardItem.h"
#include "game/services/AnalyticPlacements.h"
#include "game/services/KestrelAdManager.h"

namespace Kestrel {

using Constant::AnalyticPlacements;

void UIDailyReward::OnCreated() {
    if (buttonFree) buttonFree->onClick.Subscribe([this] { OnClickFree(); });
    if (buttonX2) buttonX2->onClick.Subscribe([this] { OnClickX2(); });
    if (buttonClose) buttonClose->onClick.Subscribe([this] { OnBackPressed(); });
}

void UIDailyReward::Show(bool _isShown, bool isHideMain) {
    const bool wasShown = isShow;
    UICanvas::Show(_isShown, isHideMain);
    // isShow is compared with its value from before the base call, so showing an open screen again
    // does not replay the pop-in.
    if (isShow && !wasShown) Rewards::PopIn(panel);
}

void UIDailyReward::Init() {
    Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance();
    if (!player) return;
    const bool received = player->IsReceivedDailyReward();
    CheckShowButton(!received);
    currentDailyRewardData = player->GetDailyRewardData();
    // After a collection the record already points at the next day; the screen shows the day
    // just collected.
    currentDayIndex = received ? currentDailyRewardData.DayIndex - 1 : currentDailyRewardData.DayIndex;
    for (size_t i = 0; i < listDailyRewardItems.size(); ++i) {
        // Tiles are numbered from 1. If the record holds day 4 and the gift is untaken, tiles 1 to
        // 3 are collected, 4 is today's and the rest are upcoming. Once it is received and the
        // record holds 5, day 4 is the current day and shows as collected.
        const int day = int(i) + 1;
        int state = UIDailyRewardItem::STATE_UPCOMING;
        if (day < currentDayIndex)
            state = UIDailyRewardItem::STATE_COLLECTED;
        else if (day == currentDayIndex)
            state = received ? UIDailyRewardItem::STATE_COLLECTED : UIDailyRewardItem::STATE_TODAY;
        if (listDailyRewardItems[i]) listDailyRewardItems[i]->Init(day, state);
    }
}

// Gives null when the current day has no tile, in which case the claims pay nothing.
UIDailyRewardItem* UIDailyReward::CurrentItem() const {
    const int index = currentDayIndex - 1;
    if (index < 0 || index >= int(listDailyRewardItems.size())) return nullptr;
    return listDailyRewardItems[size_t(index)];
}

void UIDailyReward::CheckShowButton(bool state) {
    if (buttonFree) buttonFree->gameObject()->SetActive(state);
    if (buttonX2) buttonX2->gameObject()->SetActive(state);
    if (objComeBack) objComeBack->SetActive(!state);
}

void UIDailyReward::OnClickFree() {
    Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance();
    UIDailyRewardItem* item = CurrentItem();
    // A second tap in the same frame, or a tap after the gift was taken, pays nothing.
    if (!player || !item || player->IsReceivedDailyReward()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundReward();
    player->EarnGold(item->coinValue);
    UpdateStateReward();
}

void UIDailyReward::OnClickX2() {
    // The advertisement may end after this screen is gone, so the callback tests the reference
    // before using it.
    Engine::Ref<UIDailyReward> self(this);
    KestrelAdManager::ShowAdsReward(
        [self](int x) {
            if (self) self->OnRewardX2(x);
        },
        AnalyticPlacements::REWARD_X2_DAILY_REWARD, true);
}

void UIDailyReward::OnRewardX2(int /*x*/) {
    Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance();
    UIDailyRewardItem* item = CurrentItem();
    // The free gift may have been taken between the tap and this call, so the record is asked
    // again here.
    if (!player || !item || player->IsReceivedDailyReward()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundReward();
    // Doubling saturates instead of overflowing; day 7's 5000 becomes 10000.
    player->EarnGold(Engine::Saturating::Multiply(2, item->coinValue));
    UpdateStateReward();
}

// Leaves currentDayIndex alone, so CurrentItem still finds the tile just collected even though the
// player's record has moved on.
void UIDailyReward::UpdateStateReward() {
    UIDailyRewardItem* item = CurrentItem();
    if (EffectGetCoin::Instance() && item) EffectGetCoin::Instance()->Play(item->transform());
    if (Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance()) player->SetReceiveDailyReward();
    if (item) item->InitState(UIDailyRewardItem::STATE_COLLECTED);
    CheckShowButton(false);
}

void UIDailyReward::OnBackPressed() {
    UICanvas::OnBackPressed();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    if (navigator) navigator->CheckNotiDailyReward();
    KestrelAdManager::ShowInterstitial(AnalyticPlacements::INTER_OUT_DAILY_REWARD);
}

}  // namespace Kestrel
