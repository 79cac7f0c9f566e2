/*
 * Keeps the client key and sandbox choice, and lets services enter and leave three typed slots.
 * Registering casts the service to its slot's interface and fills an empty slot; unregistering
 * clears the slot only if that same service holds it. Key and sandbox flag are static, so Init
 * does not need the instance.
 */
#include "game/services/SdkManager.h"

#include "game/services/SdkManagerConstants.h"
#include "sdk/SdkServices.h"

namespace CorvidTeam::Sdk::Services::Manager {

using Interfaces::ServiceType;

SdkManager* SdkManager::FindOrMake() {
    static SdkManager instance;
    return &instance;
}

void SdkManager::Init(const std::string& _clientKey, bool _isSandbox) {
    // An empty key leaves the earlier one in place, while the sandbox choice is overwritten on
    // each call.
    if (!_clientKey.empty()) clientKey = _clientKey;
    isSandbox = _isSandbox;
}

std::string SdkManager::GetServerUrl() const {
    const auto& web = SdkServices::Instance().settings.webRequests;
    return isSandbox ? web.serviceServerSandbox : web.serviceServerProduction;
}

namespace {
// Fills an empty slot with the service seen as the slot's interface (none when it is not one).
template <typename Slot>
void Fill(Slot*& slot, Interfaces::INimboService* service) {
    if (slot == nullptr) slot = dynamic_cast<Slot*>(service);
}
template <typename Slot>
void Empty(Slot*& slot, Interfaces::INimboService* service) {
    // The cast comes before the comparison because both pointers must have the slot's type. The
    // null test keeps a failed cast from matching an empty slot.
    if (slot != nullptr && dynamic_cast<Slot*>(service) == slot) slot = nullptr;
}
}  // namespace

void SdkManager::RegisterService(ServiceType serviceType, Interfaces::INimboService* service) {
    if (service == nullptr) return;
    switch (serviceType) {
        case ServiceType::ADVERTISEMENT:
            Fill(adsManager, service);
            break;
        case ServiceType::BUBBLE_ADVERTISEMENT:
            Fill(bubbleAdManager, service);
            break;
        case ServiceType::MORE_GAME:
            Fill(moreGamesManager, service);
            break;
        // Kinds without a slot, such as PAYMENT, are ignored silently.
        default:
            break;
    }
}

void SdkManager::UnregisterService(ServiceType serviceType, Interfaces::INimboService* service) {
    if (service == nullptr) return;
    switch (serviceType) {
        case ServiceType::ADVERTISEMENT:
            Empty(adsManager, service);
            break;
        case ServiceType::BUBBLE_ADVERTISEMENT:
            Empty(bubbleAdManager, service);
            break;
        case ServiceType::MORE_GAME:
            Empty(moreGamesManager, service);
            break;
        default:
            break;
    }
}

}  // namespace CorvidTeam::Sdk::Services::Manager
