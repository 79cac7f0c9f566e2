#pragma once
// Dependency check stand-in: answers the configured status after the configured (real-time)
// delay on a worker thread, or refuses to start with the configured error.
#include "sdk/core/WorkerThreads.h"
#include "sdk/platform/IPlatformServices.h"
#include "sdk/settings/SdkSettings.h"

namespace CorvidTeam::Sdk {

class LocalPlatformServices final : public IPlatformServices {
public:
    explicit LocalPlatformServices(SdkSettings::PlatformServices settings) : settings_(std::move(settings)) {}
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onCompleteOnWorker) override;
    SdkSettings::PlatformServices& settings() { return settings_; }

private:
    SdkSettings::PlatformServices settings_;
    WorkerThreads workers_;
};

}  // namespace CorvidTeam::Sdk
