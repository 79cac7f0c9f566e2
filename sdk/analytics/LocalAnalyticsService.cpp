/*
 * Turns events and user properties into records stamped with a session number. While collection is
 * off, both writers return before they touch any state; otherwise they call Touch before building
 * the record, because the record copies session_. The instance id takes a separate path through a
 * timer and ignores the collection switch.
 */
#include "sdk/analytics/LocalAnalyticsService.h"

#include "engine/core/Log.h"
#include "engine/platform/WallClock.h"
#include "sdk/core/InstallId.h"

namespace CorvidTeam::Sdk {

// The initializers read members, not the moved-from parameters, so dataDir_ must stay declared
// before events_, and settings_ before collection_.
LocalAnalyticsService::LocalAnalyticsService(SdkSettings::Analytics settings, std::filesystem::path dataDir)
    : settings_(std::move(settings)),
      dataDir_(std::move(dataDir)),
      events_(dataDir_),
      collection_(settings_.collectionEnabled) {}

void LocalAnalyticsService::Touch() {
    const Engine::DateTime now = Engine::WallClock::UtcNow();
    // The gap runs from the last activity: with 1800 seconds, activity at 0, 1700 and 3400 is
    // session 1, and at 5201 session 2.
    if (!lastActivity_ || now - *lastActivity_ > sessionTimeoutSeconds_) ++session_;
    lastActivity_ = now;
}

void LocalAnalyticsService::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    if (!collection_) return;
    if (name.empty()) {
        Engine::Log::Warningf("Analytics", "an event without a name was dropped");
        return;
    }
    Touch();
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    nlohmann::ordered_json record = {
        {"kind", "event"}, {"name", name}, {"params", params}, {"session", session_}};
    events_.Append(SERVICE, record);
}

void LocalAnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    if (!collection_) return;
    userProperties_[name] = value;
    Touch();
    events_.Append(SERVICE,
                   {{"kind", "user_property"}, {"name", name}, {"value", value}, {"session", session_}});
}

void LocalAnalyticsService::GetAppInstanceId(InstanceIdCallback callback) {
    // The latency is read now, the error when the timer fires. Destroying async_ cancels the
    // timer, so it never runs on a dead object.
    async_.After(settings_.instanceIdLatencySeconds, [this, callback = std::move(callback)] {
        if (!callback) return;
        if (!settings_.instanceIdError.empty()) return callback(std::nullopt, settings_.instanceIdError);
        callback(InstallId::LoadOrCreate(dataDir_ / INSTANCE_ID_FILE), "");
    });
}

}  // namespace CorvidTeam::Sdk
