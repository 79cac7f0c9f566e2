#pragma once
// Analytics written to DATA_DIR/analytics.jsonl. A line per event ("kind": "event", its name,
// its parameters with their types kept, and the usage period "session" it falls in) and per
// user property. Nothing is written while collection is off. The instance id is made once per
// data directory and kept in it.
#include <filesystem>
#include <map>
#include <optional>

#include "engine/core/DateTime.h"
#include "sdk/analytics/EventFile.h"
#include "sdk/analytics/IAnalyticsService.h"
#include "sdk/core/AsyncScope.h"
#include "sdk/settings/SdkSettings.h"

namespace CorvidTeam::Sdk {

class LocalAnalyticsService final : public IAnalyticsService {
public:
    LocalAnalyticsService(SdkSettings::Analytics settings, std::filesystem::path dataDir);

    void SetAnalyticsCollectionEnabled(bool enabled) override { collection_ = enabled; }
    bool IsCollectionEnabled() const override { return collection_; }
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters = {}) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetSessionTimeoutDuration(double seconds) override { sessionTimeoutSeconds_ = seconds; }
    void GetAppInstanceId(InstanceIdCallback callback) override;

    SdkSettings::Analytics& settings() { return settings_; }
    const std::map<std::string, std::string>& UserProperties() const { return userProperties_; }
    int session() const { return session_; }
    double sessionTimeoutSeconds() const { return sessionTimeoutSeconds_; }
    const std::filesystem::path& file() const { return events_.path(); }

    static constexpr const char* SERVICE = "analytics";
    static constexpr const char* INSTANCE_ID_FILE = "analytics_instance_id";
    static constexpr double DEFAULT_SESSION_TIMEOUT = 1800.0;

private:
    void Touch();

    SdkSettings::Analytics settings_;
    std::filesystem::path dataDir_;
    EventFile events_;
    bool collection_;
    double sessionTimeoutSeconds_ = DEFAULT_SESSION_TIMEOUT;
    int session_ = 0;
    std::optional<Engine::DateTime> lastActivity_;
    std::map<std::string, std::string> userProperties_;
    AsyncScope async_;
};

}  // namespace CorvidTeam::Sdk
