/*
 * Runs the prize wheel screen, from its buttons and countdown to the payout. Init rebuilds the
 * screen from saved data, both when it is shown and after each turn. A free click or a video
 * reward leads to StartRotateWheel, which draws the slot, locks the buttons and starts the tween;
 * OnCompleteRotate then pays the prize and unlocks them. The flag isRotate ties these steps
 * together, as clicks, rewards, the back action and the countdown all check it.
 */
#include "game/rewards/LuckyWheel.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/WallClock.h"
#include "engine/storage/DateText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/content/DatabaseManager.h"
#include "game/core/CoinFly/EffectGetCoin.h"
#include "game/core/SoundManager.h"
#include "game/core/ui/ScreenNavigator.h"
#include "game/player/PlayerDataManager.h"
#include "game/rewards/PopupMotion.h"
#include "game/rewards/RewardLuckyWheel.h"
#include "game/services/AnalyticPlacements.h"
#include "game/services/KestrelAdManager.h"
#include "game/util/Helper.h"

namespace Kestrel::UI {

using Constant::AnalyticPlacements;
using Utilities::Helper;

namespace {
void SetInteractable(Engine::UI::Button* button, bool on) {
    if (button) button->SetInteractable(on);
}
float Repeat360(float angle) {
    // fmod keeps the sign of its input, so -90 stays -90 and needs the extra turn to become 270.
    float a = std::fmod(angle, 360.0f);
    return a < 0 ? a + 360.0f : a;
}
}  // namespace

const DataLuckyWheel* LuckyWheel::Data() const {
    // Null while there is no database manager, so callers test the result before use.
    return Zik::DatabaseManager::Instance() ? &Zik::DatabaseManager::Instance()->dataLuckyWheel : nullptr;
}

void LuckyWheel::OnCreated() {
    if (btnClose) btnClose->onClick.Subscribe([this] { OnBackPressed(); });
}

void LuckyWheel::Show(bool _isShown, bool isHideMain) {
    // Taken before the base call changes isShow, so that showing an already open screen neither
    // replays the pop-in nor hides the prize text.
    const bool wasShown = isShow;
    UICanvas::Show(_isShown, isHideMain);
    if (!isShow) return;
    // Show runs many times in the screen's life, but the handlers must be subscribed only once.
    if (!buttonsBound_) {
        buttonsBound_ = true;
        if (btnFreeSpin) btnFreeSpin->onClick.Subscribe([this] { OnClickBtnFreeSpin(); });
        if (btnVideoSpin) btnVideoSpin->onClick.Subscribe([this] { OnClickBtnVideoSpin(); });
    }
    if (!wasShown) {
        Rewards::PopIn(panel);
        if (txtPrize) txtPrize->gameObject()->SetActive(false);
    }
    Init();
    SetInteractable(btnClose, true);
}

void LuckyWheel::Init() {
    // Cleared first, as SetupTimeWaitFreeSpin sets it again only when there is still time to wait.
    isCoutdown = false;
    Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance();
    const DataLuckyWheel* data = Data();
    if (!player || !data) return;
    // Stops at the shorter of the two lists, so a mismatch between data and widgets leaves the
    // surplus untouched.
    for (size_t i = 0; i < data->ListDataRewrds.size() && i < listItemRewards.size(); ++i)
        if (listItemRewards[i]) listItemRewards[i]->Init(data->ListDataRewrds[i]);
    const bool free = player->GetFreeSpin();
    SetInteractable(btnFreeSpin, free);
    if (objClockFreeSpin) objClockFreeSpin->SetActive(!free);
    SetupTimeWaitFreeSpin();
    // On a new day the video turns go back to NumberSpinDaily and the time is stored, which keeps
    // later calls on the same day from refilling them. This has to precede the layout call, which
    // reads the count.
    if (Helper::CheckNewDay(player->GetTimeLoginSpinVideo(), false)) {
        player->SetNumberWatchDailyVideo(data->NumberSpinDaily);
        player->SetTimeLoginSpinVideo(Engine::DateText::Write(Engine::WallClock::LocalNow()));
    }
    SetLayoutBtnVideoSpin();
}

void LuckyWheel::SetupTimeWaitFreeSpin() {
    Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance();
    const DataLuckyWheel* data = Data();
    if (!player || !data || player->GetFreeSpin()) return;
    const Engine::DateTime last = Engine::DateText::ParseOr(
        player->GetTimeLoginSpinFreeWheel(), Engine::DateTimeKind::Local, Engine::DateTime::MinValue());
    // The setting is in minutes and the time difference in seconds. A wait of 30 minutes with 600
    // seconds gone leaves 1800 - 600 = 1200.
    const double remaining = data->TimeFreeWaitRoll * 60.0 - (Engine::WallClock::LocalNow() - last);
    // Only the button is enabled here. The saved free-spin flag is not changed, so a later Init
    // works the wait out from the stored time again.
    if (remaining <= 0) {
        totalTimeReset = 0;
        if (objClockFreeSpin) objClockFreeSpin->SetActive(false);
        SetInteractable(btnFreeSpin, true);
        return;
    }
    totalTimeReset = float(remaining);
    isCoutdown = true;
    if (objClockFreeSpin) objClockFreeSpin->SetActive(true);
    ShowClock();
}

void LuckyWheel::ShowClock() {
    if (!txtClockFreeSpin) return;
    const int total = std::max(0, int(totalTimeReset));
    // 3725 seconds splits into 1 hour, 2 minutes and 5 seconds.
    txtClockFreeSpin->SetText(Helper::FormatTime(total / 3600, total / 60 % 60, total % 60, false));
}

void LuckyWheel::SetLayoutBtnVideoSpin() {
    Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance();
    const int left = player ? player->GetNumberWatchDailyVideo() : 0;
    if (txtNumberDaily) txtNumberDaily->SetText(fmt::format("{}", left));
    SetInteractable(btnVideoSpin, left > 0);
}

void LuckyWheel::Update() {
    // A running countdown continues while the screen is hidden.
    if (!isShow && !isCoutdown) return;
    _time += Engine::Time::unscaledDeltaTime();
    // Frame time is gathered until a full second has passed, so the clock text is written about
    // once a second. Unscaled time keeps it going when the game's time scale is zero.
    if (_time < 1.0f) return;
    totalTimeReset -= 1;
    if (totalTimeReset <= 0) {
        totalTimeReset = 0;
        isCoutdown = false;
        // If the wait ends while the disc turns, the button stays off, and the Init call after the
        // turn decides its state.
        if (!isRotate) SetInteractable(btnFreeSpin, true);
        if (objClockFreeSpin) objClockFreeSpin->SetActive(false);
    }
    ShowClock();
    _time = 0;
}

void LuckyWheel::OnClickBtnFreeSpin() {
    if (isRotate) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance();
    const DataLuckyWheel* data = Data();
    if (!player || !data) return;
    // The free turn is used up and its time stored before the disc moves, so the Init call at the
    // end of the turn finds the new wait already running.
    player->SetFreeSpin(false);
    player->SetTimeLoginSpinFreeWheel(Engine::DateText::Write(Engine::WallClock::LocalNow()));
    StartRotateWheel(true);
    totalTimeReset = data->TimeFreeWaitRoll * 60.0f;
    isCoutdown = true;
}

void LuckyWheel::OnClickBtnVideoSpin() {
    if (isRotate) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    // The advertisement answers through a callback, so the screen is held by a Ref that is tested
    // before use.
    Engine::Ref<LuckyWheel> self(this);
    KestrelAdManager::ShowAdsReward(
        [self](int x) {
            if (self) self->OnRewardVideo(x);
        },
        AnalyticPlacements::REWARD_LUCKY_WHEEL, true);
}

void LuckyWheel::OnRewardVideo(int x) {
    // A reward that arrives while the disc still turns would start a second turn over the first.
    if (isRotate) return;
    if (x > 0 || isShow) StartRotateWheel(false);
}

float LuckyWheel::WheelAngle() const {
    // The sign flips because the design counts anticlockwise and the canvas clockwise: a z of 315
    // reads as 45.
    return wheel ? Repeat360(-wheel->localEulerAngles().z) : 0;
}

void LuckyWheel::StartRotateWheel(bool isFree) {
    Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance();
    const DataLuckyWheel* data = Data();
    // These checks come before isRotate is set and the buttons go off, as nothing would release
    // them if no turn began.
    if (!player || !data || data->ListDataRewrds.empty()) return;
    if (txtPrize) txtPrize->gameObject()->SetActive(false);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundSpin();
    isRotate = true;
    SetInteractable(btnFreeSpin, false);
    SetInteractable(btnVideoSpin, false);
    SetInteractable(btnClose, false);

    // The slot is fixed now and kept in slotWheel. The animation only leads to it, and
    // OnCompleteRotate pays from the same value.
    const int slot = data->GetIdLuckyWheel();
    slotWheel = slot;
    angleTarget = CalculateAngle(NUMBER_PIECE_OF_WHEEL - slot);
    if (wheel) {
        // The design measures the disc anticlockwise; on our y-down canvas clockwise is +z, so the
        // disc's design angle is -z. A clockwise turn of 1800 + s - 45 * slot brings it to rest at
        // 45 * slot, between four and six whole turns.
        Engine::Transform* disc = wheel;
        const float start = disc->localEulerAngles().z;
        const float s = Repeat360(-start);
        // From z = 0 to slot 3 the turn is 1800 + 0 - 135 = 1665 degrees. The design angle is then
        // -1665 brought into range, which is 135, or 45 * 3.
        const float turn = 360.0f * NUMBER_ROTATE_AROUND + s - 45.0f * slot;
        Engine::Ref<LuckyWheel> self(this);
        spinTween_.Kill(false);
        spinTween_ = Engine::Tween::To([disc] { return disc->localEulerAngles().z; },
                                       [disc](float z) {
                                           Engine::Vector3 e = disc->localEulerAngles();
                                           e.z = z;
                                           disc->SetLocalEulerAngles(e);
                                       },
                                       start + turn, TIME_ROTATE)
                         .SetEase(Engine::Ease::InOutCubic)
                         .SetTarget(disc)
                         .OnComplete([self] {
                             if (self) self->OnCompleteRotate();
                         });
    }
    // Only video turns use up the daily count, which is held at zero or above. The total below
    // counts free turns too.
    if (!isFree) player->SetNumberWatchDailyVideo(std::max(0, player->GetNumberWatchDailyVideo() - 1));
    player->SetNumberWatchVideoSpin(Engine::Saturating::Add(player->GetNumberWatchVideoSpin(), 1));
    // With no disc there is no tween to finish the turn, so it is completed at once. It comes
    // after the counters because completion calls Init, which displays the daily count.
    if (!wheel) OnCompleteRotate();
}

void LuckyWheel::OnCompleteRotate() {
    Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance();
    const DataLuckyWheel* data = Data();
    int paid = 0;
    // If data is absent or the slot lies outside the list, nothing is earned and the text reports
    // 0.
    if (player && data && slotWheel >= 0 && slotWheel < int(data->ListDataRewrds.size())) {
        const DataRewardLuckyWheel& prize = data->ListDataRewrds[size_t(slotWheel)];
        // A prize that is not gold is paid as its replacement amount of coins.
        paid = prize.Type == TypeGift::GOLD ? prize.Amount : prize.NumberCoinReplace;
        player->EarnGold(paid);
    }
    if (txtPrize) {
        txtPrize->SetText(fmt::format(fmt::runtime(TEXT_PRIZE), paid));
        txtPrize->gameObject()->SetActive(true);
        Rewards::PopIn(txtPrize->transform());
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundReward();
    isRotate = false;
    // Sets the free and video buttons again from the saved state. Init does not touch the close
    // button, so that one is enabled separately below.
    Init();
    if (EffectGetCoin::Instance() && posShowCoin) EffectGetCoin::Instance()->Play(posShowCoin);
    SetInteractable(btnClose, true);
}

void LuckyWheel::OnBackPressed() {
    if (isRotate) return;  // the close button is off while the disc turns
    UICanvas::OnBackPressed();
    KestrelAdManager::ShowInterstitial(AnalyticPlacements::INTER_OUT_LUCKY_WHEEL);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    if (navigator) navigator->CheckNotiLuckyWheel();
}

}  // namespace Kestrel::UI
