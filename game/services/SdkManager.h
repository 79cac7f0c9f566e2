#pragma once
// The service layer's registry: one slot each for the advertisement, bubble-advertisement and
// more-games services. The first registration of a slot wins until that service leaves it.
#include <string>

#include "game/services/IAdsManager.h"
#include "game/services/IBubbleAdManager.h"
#include "game/services/IMoreGamesManager.h"
#include "game/services/IServiceManager.h"
#include "game/util/Singleton.h"

namespace CorvidTeam::Sdk::Services::Manager {

class SdkManager final : public Interfaces::IServiceManager, public SingleInstance<SdkManager> {
    friend class SingleInstance<SdkManager>;

public:
    static void Init(const std::string& _clientKey, bool _isSandbox);
    static bool IsSandbox() { return isSandbox; }
    static const std::string& ClientKey() { return clientKey; }

    Interfaces::IAdsManager* AdsManager() const { return adsManager; }
    Interfaces::IMoreGamesManager* MoreGamesManager() const { return moreGamesManager; }
    Interfaces::IBubbleAdManager* BubbleAdManager() const { return bubbleAdManager; }

    void RegisterService(Interfaces::ServiceType serviceType, Interfaces::INimboService* service) override;
    void UnregisterService(Interfaces::ServiceType serviceType, Interfaces::INimboService* service) override;

private:
    SdkManager() { RegisterInstance(); }
    // Made on first use and kept for the process: its slots hold only services that leave them
    // when they are destroyed.
    static SdkManager* FindOrMake();
    // The base address of the service layer's own server; no flow sends to it yet.
    std::string GetServerUrl() const;

    static inline std::string clientKey;
    static inline bool isSandbox = true;

    Interfaces::IAdsManager* adsManager = nullptr;
    Interfaces::IMoreGamesManager* moreGamesManager = nullptr;
    Interfaces::IBubbleAdManager* bubbleAdManager = nullptr;
};

}  // namespace CorvidTeam::Sdk::Services::Manager
