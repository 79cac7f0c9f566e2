/*
 * Fills a day tile and switches its look by state. The calendar pays out from coinValue, which
 * Init sets, so Init must run before a claim.
 */
#include "game/rewards/UIDailyRewardItem.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Kestrel {

void UIDailyRewardItem::Init(int day, int state) {
    coinValue = CoinOfDay(day);
    if (textDay) textDay->SetText(fmt::format("DAY {0}", day));
    if (textCoin) textCoin->SetText(fmt::format("{0}", coinValue));
    InitState(state);
}

void UIDailyRewardItem::InitState(int state) {
    state_ = state;
    // The normal look is restored first, so a tile can go from one state straight to another, such
    // as from today's to collected.
    if (coatingObject) coatingObject->SetActive(false);
    SetToNormalBackground();
    if (glowObject) glowObject->SetActive(state == STATE_TODAY);
    if (state == STATE_COLLECTED) {
        if (coatingObject) coatingObject->SetActive(true);
    } else if (state == STATE_TODAY) {
        if (imageBackground) imageBackground->color = spriteBackgrounds[0];
    }
}

void UIDailyRewardItem::SetToNormalBackground() {
    if (imageBackground) imageBackground->color = spriteBackgrounds[1];
}

}  // namespace Kestrel
