#pragma once
// Crash log lines in DATA_DIR/analytics.jsonl, service "crash_log": kind "log" with the message,
// "exception" with its type and message, "custom_key" with the key and value.
#include <filesystem>

#include "sdk/analytics/EventFile.h"
#include "sdk/analytics/ICrashLog.h"

namespace CorvidTeam::Sdk {

class LocalCrashLog final : public ICrashLog {
public:
    explicit LocalCrashLog(std::filesystem::path dataDir) : events_(std::move(dataDir)) {}

    void SetCollectionEnabled(bool enabled) override { enabled_ = enabled; }
    void Log(const std::string& message) override {
        if (enabled_) events_.Append(SERVICE, {{"kind", "log"}, {"message", message}});
    }
    void RecordException(const std::string& type, const std::string& message) override {
        if (enabled_) events_.Append(SERVICE, {{"kind", "exception"}, {"type", type}, {"message", message}});
    }
    void SetCustomKey(const std::string& key, const std::string& value) override {
        if (enabled_) events_.Append(SERVICE, {{"kind", "custom_key"}, {"name", key}, {"value", value}});
    }

    static constexpr const char* SERVICE = "crash_log";

private:
    EventFile events_;
    bool enabled_ = true;
};

}  // namespace CorvidTeam::Sdk
