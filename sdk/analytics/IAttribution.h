#pragma once
// The install-attribution service: the id of this installation, and in-app events with text values.
#include <map>
#include <string>

namespace CorvidTeam::Sdk {

class IAttribution {
public:
    virtual ~IAttribution() = default;
    virtual std::string GetAttributionId() = 0;
    virtual void LogEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
};

}  // namespace CorvidTeam::Sdk
