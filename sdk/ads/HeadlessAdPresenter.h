#pragma once
// Closes every full-screen ad by itself: `closeAfterSeconds` after it appeared, and for a
// rewarded ad (when `keepReward`) that long after its reward was earned. Keeps what it saw.
#include <memory>
#include <vector>

#include "sdk/ads/IAdPresenter.h"
#include "sdk/core/AsyncScope.h"

namespace CorvidTeam::Sdk {

class HeadlessAdPresenter final : public IAdPresenter {
public:
    struct Options {
        double closeAfterSeconds = 1.0;
        bool keepReward = true;  // false: close rewarded ads early, giving the reward up
        bool clickAds = false;   // click each ad once when it appears
    };

    HeadlessAdPresenter() : HeadlessAdPresenter(Options{}) {}
    explicit HeadlessAdPresenter(Options options) : options_(options) {}

    void Present(const std::shared_ptr<AdSession>& session) override;
    void BannerChanged(const IAdNetwork::BannerView& view) override { banners_.push_back(view); }

    const std::vector<std::shared_ptr<AdSession>>& Sessions() const { return sessions_; }
    const std::vector<IAdNetwork::BannerView>& BannerChanges() const { return banners_; }
    Options& options() { return options_; }

private:
    Options options_;
    std::vector<std::shared_ptr<AdSession>> sessions_;
    std::vector<IAdNetwork::BannerView> banners_;
    AsyncScope async_;
};

}  // namespace CorvidTeam::Sdk
