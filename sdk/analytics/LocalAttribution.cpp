/*
 * Writes attribution events tagged with an installation id, which is loaded on first need and then
 * kept in memory for the life of the object.
 */
#include "sdk/analytics/LocalAttribution.h"

#include "engine/core/Log.h"
#include "sdk/core/InstallId.h"

namespace CorvidTeam::Sdk {

LocalAttribution::LocalAttribution(SdkSettings::Attribution settings, std::filesystem::path dataDir)
    : settings_(std::move(settings)), dataDir_(std::move(dataDir)), events_(dataDir_) {
    if (settings_.devKey.empty()) Engine::Log::Warningf("Attribution", "no developer key is set");
}

std::string LocalAttribution::GetAttributionId() {
    if (id_.empty()) id_ = InstallId::LoadOrCreate(dataDir_ / ID_FILE);
    return id_;
}

// Each line carries the id, so an event logged before anyone asks for the id loads or creates it
// here.
void LocalAttribution::LogEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [k, v] : values) params[k] = v;
    events_.Append(
        SERVICE,
        {{"kind", "event"}, {"name", name}, {"params", params}, {"attribution_id", GetAttributionId()}});
}

}  // namespace CorvidTeam::Sdk
