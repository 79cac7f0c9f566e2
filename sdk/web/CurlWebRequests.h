#pragma once
// Web requests over libcurl on worker threads, with the settings' timeout; only http and https.
#include "sdk/core/AsyncScope.h"
#include "sdk/core/WorkerThreads.h"
#include "sdk/settings/SdkSettings.h"
#include "sdk/web/IWebRequests.h"

namespace CorvidTeam::Sdk {

class CurlWebRequests final : public IWebRequests {
public:
    explicit CurlWebRequests(SdkSettings::WebRequests settings) : settings_(std::move(settings)) {}
    void PostForm(const std::string& url, const Fields& fields,
                  std::function<void(const Response&)> onDone) override;
    SdkSettings::WebRequests& settings() { return settings_; }

private:
    SdkSettings::WebRequests settings_;
    AsyncScope async_;
    WorkerThreads workers_;  // last: joined first
};

}  // namespace CorvidTeam::Sdk
