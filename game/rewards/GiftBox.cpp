/*
 * Recomputes the idle reward's state from the player's saved data on every Update and pushes it to
 * the widgets. SetTimer measures the time since the last collection, derives the wait from the
 * collection count, and sets button, glow, picture, badge and countdown from that one comparison.
 * Awake only seeds values that SetTimer then overwrites.
 */
#include "game/rewards/GiftBox.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/WallClock.h"
#include "engine/storage/DateText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerDataManager.h"
#include "game/util/Helper.h"

namespace Kestrel {

void GiftBox::Awake() {
    totalSeconds = 0;
    timeOver = int64_t(minuteWait) * 60;
    maxNumberGet = 12;
}

void GiftBox::Update() {
    SetTimer();
}

void GiftBox::SetTimer() {
    Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance();
    if (!player) return;
    // If the stored time does not parse, the earliest date stands in, so the elapsed time is huge
    // and the reward counts as ready.
    lastTime = Engine::DateText::ParseOr(player->GetLastTimeTakeReward(), Engine::DateTimeKind::Local,
                                         Engine::DateTime::MinValue());
    elapsedSpan = Engine::WallClock::LocalNow() - lastTime;
    totalSeconds = float(elapsedSpan);
    // With 5 minutes and a limit of 12, three collections give 900 seconds, twelve give 3600 and
    // thirteen give 86400.
    timeOver = WaitSeconds(player->GetNumberTakeIdleReward(), minuteWait, maxNumberGet);

    const bool available = RewardAvailable();
    if (thisBtn) thisBtn->SetInteractable(available);
    if (txtCooldown) {
        txtCooldown->SetFontSize(available ? 42 : 48);
        if (available) txtCooldown->SetText("");
    }
    if (glowObj) glowObj->SetActive(available);
    if (giftImg) giftImg->color = available ? spriteOn : spriteOff;
    if (notiImg && notiImg->gameObject()->activeSelf() != available)
        notiImg->gameObject()->SetActive(available);

    timeTakeReward = std::max(0.0f, float(timeOver) - totalSeconds);
    timeSpan = timeTakeReward;
    if (timeTakeReward > 0 && txtCooldown) {
        const int total = int(timeTakeReward);
        // Minutes within the hour, as the countdown never shows hours.
        txtCooldown->SetText(Utilities::Helper::FormatTimeMerge(total / 60 % 60, total % 60, true));
    }
}

}  // namespace Kestrel
