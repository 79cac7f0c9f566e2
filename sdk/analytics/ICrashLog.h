#pragma once
// The crash-reporting service: log lines kept with the next report, recorded exceptions and
// keys that describe the state the game was in.
#include <string>

namespace CorvidTeam::Sdk {

class ICrashLog {
public:
    virtual ~ICrashLog() = default;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void Log(const std::string& message) = 0;
    virtual void RecordException(const std::string& type, const std::string& message) = 0;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
};

}  // namespace CorvidTeam::Sdk
