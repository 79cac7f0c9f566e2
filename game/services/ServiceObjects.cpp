#include "game/services/ServiceObjects.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/BattleServices.h"
#include "game/results/PopupRateGame.h"
#include "game/services/AdManager.h"
#include "game/services/CorvidRemoteConfig.h"
#include "game/services/GameService.h"
#include "game/services/KestrelAdManager.h"
#include "game/services/MediationController.h"

namespace Kestrel {

using CorvidTeam::Sdk::Services::Ads::AdManager;

Engine::GameObject* ServiceObjects::Build(Engine::Transform* parent) {
    auto* go = Engine::GameObject::Create("AdManager", parent);
    auto* ads = go->AddComponent<AdManager>();
    auto* mediation = go->AddComponent<MediationController>();
    mediation->adsManager = ads;
    ads->Mediation = mediation;

    GameService::RegisterTemplate();
    auto* services = Engine::GameObject::Create("GameService", parent);
    services->AddComponent<GameService>();

    if (!Engine::Resources::Load(std::string(UI::PopupRateGame::Attribute.Name)))
        UI::PopupRateGame::RegisterTemplate();
    InstallBattleHooks();
    return go;
}

void ServiceObjects::InstallBattleHooks() {
    using Zik::BattleServices;
    BattleServices::showInterstitial = [](const std::string& placement) {
        KestrelAdManager::ShowInterstitial(placement);
    };
    BattleServices::showAdsReward = [](std::function<void(int)> onRewarded, const std::string& placement,
                                       bool isAutoLog) {
        const RewardAdStatus status =
            KestrelAdManager::ShowAdsReward(std::move(onRewarded), placement, isAutoLog);
        return status == RewardAdStatus::ShowVideoReward || status == RewardAdStatus::ShowInterstitialReward;
    };
    BattleServices::showRatePopup = [] {
        if (auto* popup = UI::PopupRateGame::Instance()) popup->Show();
    };
    BattleServices::remoteInt = [](const std::string& key, int defaultValue) {
        return CorvidRemoteConfig::GetIntConfig(key, defaultValue);
    };
}

}  // namespace Kestrel
