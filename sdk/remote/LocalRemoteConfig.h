#pragma once
// Remote configuration fetched over HTTP (or read from a local file when the address is a
// path) on a worker thread with a timeout; the answer is handed over on the main thread.
// The fetched set, the active set, their fetch time and the recent network fetches persist in
// DATA_DIR/remote_config.json, so a cache expiration and the throttle hold across runs.
// Fetched values are a JSON object of key -> text, number or truth value.
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "sdk/core/AsyncScope.h"
#include "sdk/core/WorkerThreads.h"
#include "sdk/remote/IRemoteConfig.h"
#include "sdk/settings/SdkSettings.h"

namespace CorvidTeam::Sdk {

class LocalRemoteConfig final : public IRemoteConfig {
public:
    LocalRemoteConfig(SdkSettings::RemoteConfig settings, std::filesystem::path dataDir);

    void SetDefaults(const std::map<std::string, std::string>& defaults,
                     std::function<void()> onDone) override;
    void Fetch(double cacheExpirationSeconds, std::function<void(const FetchResult&)> onDone) override;
    void Activate(std::function<void(bool activated)> onDone) override;
    std::vector<std::string> Keys() const override;
    ConfigValue GetValue(const std::string& key) const override;
    const std::string* FindValue(std::string_view key) const override;
    ConfigInfo Info() const override { return info_; }

    SdkSettings::RemoteConfig& settings() { return settings_; }
    int NetworkFetches() const { return networkFetches_; }  // in this run
    bool FetchInFlight() const { return !waiting_.empty(); }

    // The body of a fetch answer as key -> text; nullopt (with the reason) if it is no JSON object.
    static std::optional<std::map<std::string, std::string>> ParseValues(const std::string& body,
                                                                         std::string* error);

    static constexpr const char* FILE_NAME = "remote_config.json";

private:
    struct Outcome {
        bool ok = false;
        std::string error;
        std::map<std::string, std::string> values;
    };
    static Outcome Retrieve(const std::string& address, double timeoutSeconds,
                            const std::atomic<bool>& cancelled);
    void Finish(const Outcome& outcome);
    void Answer(const FetchResult& result);
    void Load();
    void Save() const;

    SdkSettings::RemoteConfig settings_;
    std::filesystem::path file_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> active_;
    std::map<std::string, std::string> fetched_;
    bool hasFetched_ = false;
    bool activationPending_ = false;
    ConfigInfo info_;
    std::deque<Engine::DateTime> recentFetches_;  // network fetches inside the throttle window
    std::vector<std::function<void(const FetchResult&)>> waiting_;
    int networkFetches_ = 0;
    AsyncScope async_;
    WorkerThreads workers_;  // last: joined before the rest goes
};

}  // namespace CorvidTeam::Sdk
