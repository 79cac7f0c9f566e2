#pragma once
// The ad network stand-in. Loads answer after the unit's latency on the frame clock, fill by a
// seeded draw against the unit's fill rate, and fail when the network is unreachable, the unit
// is unknown or a failure is forced in the settings. A shown full-screen ad pauses the
// application (as a phone does) until its presenter closes it; a rewarded one earns its reward
// when its countdown ends.
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include "sdk/ads/IAdNetwork.h"
#include "sdk/ads/IAdPresenter.h"
#include "sdk/core/AsyncScope.h"
#include "sdk/settings/SdkSettings.h"

namespace CorvidTeam::Sdk {

class LocalAdNetwork final : public IAdNetwork {
public:
    LocalAdNetwork(SdkSettings::AdNetwork settings, std::shared_ptr<IAdPresenter> presenter);
    ~LocalAdNetwork() override;

    void SetPresenter(std::shared_ptr<IAdPresenter> presenter) { presenter_ = std::move(presenter); }
    // Changes apply from the next load or show.
    SdkSettings::AdNetwork& settings() { return settings_; }

    void SetUserId(const std::string& userId) override { userId_ = userId; }
    void SetSdkKey(const std::string& sdkKey) override { sdkKey_ = sdkKey; }
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    Configuration GetConfiguration() const override { return {settings_.countryCode}; }

    void LoadAd(AdKind kind, const std::string& adUnitId) override;
    bool IsAdReady(AdKind kind, const std::string& adUnitId) const override;
    void ShowAd(AdKind kind, const std::string& adUnitId, const std::string& placement,
                const std::string& customData = {}) override;
    bool IsShowingAd() const override { return current_ != nullptr; }

    void CreateBanner(AdKind kind, const std::string& adUnitId, BannerPosition position) override;
    void SetBannerBackgroundColor(AdKind kind, const std::string& adUnitId, Engine::Color color) override;
    void ShowBanner(AdKind kind, const std::string& adUnitId) override;
    void HideBanner(AdKind kind, const std::string& adUnitId) override;
    std::optional<BannerView> GetBanner(AdKind kind, const std::string& adUnitId) const override;

    const std::string& userId() const { return userId_; }
    std::shared_ptr<AdSession> CurrentSession() const { return current_; }

private:
    enum class UnitState { Idle, Loading, Ready, Showing };
    using Key = std::pair<AdKind, std::string>;
    // Never erased, so timers may hold a pointer to one. What every refresh hands out is made
    // once, so a strip refreshing for a whole battle copies nothing.
    struct BannerState {
        BannerView view;
        AdInfo info;  // of its impressions (no placement)
        bool impressionCounted = false;
        AsyncScope::TimerId refresh = 0;
    };

    const SdkSettings::AdUnit* Config(AdKind kind, const std::string& adUnitId) const;
    ErrorInfo DecideLoad(AdKind kind, const std::string& adUnitId);
    AdInfo Info(AdKind kind, const std::string& adUnitId, const std::string& placement) const;
    void FinishLoad(AdKind kind, const std::string& adUnitId);
    void LoadBanner(BannerState& banner);
    void FailDisplay(AdKind kind, const std::string& adUnitId, const std::string& placement, ErrorCode code);
    void Present(AdKind kind, const std::string& adUnitId, const std::string& placement);
    void CloseCurrent(AdKind kind, const std::string& adUnitId, const std::string& placement);
    void LoadBanner(const Key& key);
    void CountBannerImpression(BannerState& banner);
    void NotifyBanner(const BannerState& banner);
    static bool IsFullScreen(AdKind kind);
    static bool IsStrip(AdKind kind);

    SdkSettings::AdNetwork settings_;
    std::shared_ptr<IAdPresenter> presenter_;
    std::string userId_;
    std::string sdkKey_;
    bool initializing_ = false;
    bool initialized_ = false;
    std::mt19937 rng_;
    std::map<Key, UnitState> units_;
    std::map<Key, BannerState> banners_;
    std::shared_ptr<AdSession> current_;
    AsyncScope::TimerId rewardTimer_ = 0;
    bool pausedApplication_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    AsyncScope async_;
};

}  // namespace CorvidTeam::Sdk
