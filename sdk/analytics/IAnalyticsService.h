#pragma once
// The analytics service: named events with typed parameters, user properties, a collection
// switch, the inactivity time-out that starts a new usage period, and the instance id of this
// installation, answered later on the main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace CorvidTeam::Sdk {

class IAnalyticsService {
public:
    struct Parameter {
        std::string name;
        std::variant<std::string, int64_t, double> value;

        Parameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
        Parameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
        Parameter(std::string n, int64_t v) : name(std::move(n)), value(v) {}
        Parameter(std::string n, int v) : name(std::move(n)), value(int64_t(v)) {}
        Parameter(std::string n, double v) : name(std::move(n)), value(v) {}
    };
    // The id, or nullopt and the reason.
    using InstanceIdCallback = std::function<void(std::optional<std::string> id, const std::string& error)>;

    virtual ~IAnalyticsService() = default;

    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual bool IsCollectionEnabled() const = 0;
    virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters = {}) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetSessionTimeoutDuration(double seconds) = 0;
    virtual void GetAppInstanceId(InstanceIdCallback callback) = 0;
};

}  // namespace CorvidTeam::Sdk
