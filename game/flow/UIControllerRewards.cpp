// The screen hub's operations that open the reward screens and set the shop up.
#include "game/flow/UIController.h"
#include "game/gameplay/SkinZikManager.h"
#include "game/rewards/LuckyWheel.h"
#include "game/rewards/ShopCharacter.h"
#include "game/rewards/UIDailyReward.h"
#include "game/rewards/UITimeReward.h"

namespace Kestrel::UI {

void UIController::InitShop() {
    // The default skins are unlocked and worn before the grids read their state.
    if (skinZikManager) skinZikManager->Init();
    if (uiShop) uiShop->InitContents();
}

void UIController::OpenShopCharacter() {
    if (uiShop) uiShop->Show(true, true);
}

void UIController::OpenTimeOnlineReward() {
    if (uiOnlineReward) uiOnlineReward->Show(true, true);
}

void UIController::OpenLuckyWheel() {
    if (uiLuckyWheel) uiLuckyWheel->Show(true, true);
}

void UIController::OpenDailyReward() {
    if (!uiDailyReward) return;
    uiDailyReward->Show(true, true);
    uiDailyReward->Init();
}

}  // namespace Kestrel::UI
