/*
 * Fills a wheel slot's label from its prize data and then holds the label level. OnEnable and Init
 * both cache the transforms that LateUpdate uses each frame, so either may come first.
 */
#include "game/rewards/RewardLuckyWheel.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/DataLuckyWheel.h"
#include "game/content/DatabaseManager.h"

namespace Kestrel {

// Looks up a transform only while its pointer is still null, so repeated calls cost little. A
// missing icon or text leaves its pointer null, and LateUpdate skips it.
void RewardLuckyWheel::CacheTransforms() {
    if (!transIcon && iconReward) transIcon = iconReward->transform();
    if (!tranNumberCoin && txtNumberCoin) tranNumberCoin = txtNumberCoin->transform();
}

void RewardLuckyWheel::OnEnable() {
    CacheTransforms();
}

void RewardLuckyWheel::Init(const DataRewardLuckyWheel& data) {
    CacheTransforms();
    if (txtNumberCoin) txtNumberCoin->gameObject()->SetActive(true);
    if (data.Type != TypeGift::GOLD) return;  // other prizes keep their authored icon and text
    if (iconReward) {
        // Without a database or coin picture the authored sprite and colour stay, while the amount
        // below is still written.
        if (auto* database = Zik::DatabaseManager::Instance();
            database && database->dataTexture.IconCoinLuckyWheel) {
            iconReward->SetSprite(database->dataTexture.IconCoinLuckyWheel);
            iconReward->SetNativeSize();
            iconReward->color = Engine::Color::White();  // the picture is the coin's own colours
            iconReward->outlineWidth = 0;
        }
        iconReward->preserveAspect = true;
    }
    if (txtNumberCoin) txtNumberCoin->SetText(fmt::format("{}", data.Amount));
}

void RewardLuckyWheel::LateUpdate() {
    // World rotation none: the disc turns, its labels do not.
    if (transIcon) transIcon->SetEulerAngles({0, 0, 0});
    if (tranNumberCoin) tranNumberCoin->SetEulerAngles({0, 0, 0});
}

}  // namespace Kestrel
