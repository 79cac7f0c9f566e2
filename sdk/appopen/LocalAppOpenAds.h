#pragma once
// The app-open SDK stand-in: each unit in the settings has its own latency, fill rate and
// forced failures; an unknown unit id fails. Ads are put on screen by the shared presenter.
#include <memory>
#include <random>

#include "sdk/ads/IAdPresenter.h"
#include "sdk/appopen/IAppOpenAds.h"
#include "sdk/core/AsyncScope.h"
#include "sdk/settings/SdkSettings.h"

namespace CorvidTeam::Sdk {

class LocalAppOpenAds final : public IAppOpenAds {
public:
    LocalAppOpenAds(SdkSettings::AppOpen settings, std::shared_ptr<IAdPresenter> presenter);
    ~LocalAppOpenAds() override;

    void SetPresenter(std::shared_ptr<IAdPresenter> presenter) { shared_->presenter = std::move(presenter); }
    SdkSettings::AppOpen& settings() { return settings_; }

    void Initialize(std::function<void()> onComplete) override;
    bool IsInitialized() const override { return initialized_; }
    void Load(const std::string& adUnitId, Orientation orientation, LoadCallback onLoaded) override;

    int LoadRequests() const { return loadRequests_; }
    bool IsShowingAd() const { return shared_->showing; }

    // What the loaded ads share with the SDK that made them.
    struct Shared {
        std::shared_ptr<IAdPresenter> presenter;
        bool showing = false;
        bool pausedApplication = false;
        AsyncScope async;
    };

private:
    SdkSettings::AppOpen settings_;
    std::shared_ptr<Shared> shared_;
    bool initializing_ = false;
    bool initialized_ = false;
    int loadRequests_ = 0;
    std::mt19937 rng_;
    AsyncScope async_;
};

}  // namespace CorvidTeam::Sdk
