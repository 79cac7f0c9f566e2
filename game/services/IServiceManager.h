#pragma once
// The registry services put themselves into and take themselves out of.
#include "game/services/INimboService.h"
#include "game/services/ServiceType.h"

namespace CorvidTeam::Sdk::Services::Interfaces {

class IServiceManager {
public:
    virtual ~IServiceManager() = default;
    virtual void RegisterService(ServiceType serviceType, INimboService* service) = 0;
    virtual void UnregisterService(ServiceType serviceType, INimboService* service) = 0;
};

}  // namespace CorvidTeam::Sdk::Services::Interfaces
