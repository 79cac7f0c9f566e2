/*
 * Builds the advertisement object with its two linked components, then the service object, and
 * makes sure the rating popup has a template.
 */
#include "game/services/ServiceObjects.h"

#include "engine/core/GameObject.h"
#include "game/core/ui/PopupRateGame.h"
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
    // Each component points to the other, and both links are set before Build returns.
    mediation->adsManager = ads;
    ads->Mediation = mediation;

    GameService::RegisterTemplate();
    auto* services = Engine::GameObject::Create("GameService", parent);
    services->AddComponent<GameService>();

    // Registers the popup's template only when nothing loads under its name, so an existing one
    // stays.
    if (!Engine::Resources::Load(std::string(UI::PopupRateGame::Attribute.Name)))
        UI::PopupRateGame::RegisterTemplate();
    return go;
}

}  // namespace Kestrel
