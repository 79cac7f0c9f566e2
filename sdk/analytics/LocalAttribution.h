#pragma once
// Attribution stand-in: the install id lives in DATA_DIR/attribution_id (made on first use),
// in-app events go to DATA_DIR/analytics.jsonl as service "attribution", kind "event".
#include <filesystem>

#include "sdk/analytics/EventFile.h"
#include "sdk/analytics/IAttribution.h"
#include "sdk/settings/SdkSettings.h"

namespace CorvidTeam::Sdk {

class LocalAttribution final : public IAttribution {
public:
    LocalAttribution(SdkSettings::Attribution settings, std::filesystem::path dataDir);

    std::string GetAttributionId() override;
    void LogEvent(const std::string& name, const std::map<std::string, std::string>& values) override;

    static constexpr const char* SERVICE = "attribution";
    static constexpr const char* ID_FILE = "attribution_id";

private:
    SdkSettings::Attribution settings_;
    std::filesystem::path dataDir_;
    EventFile events_;
    std::string id_;
};

}  // namespace CorvidTeam::Sdk
