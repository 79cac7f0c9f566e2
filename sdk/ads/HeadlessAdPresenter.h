#pragma once
// Closes every full-screen ad by itself: `closeAfterSeconds` after it appeared, and for a
// rewarded ad (when `keepReward`) that long after its reward was earned. Keeps what it saw.
#include <memory>
#include <optional>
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
    void BannerChanged(const IAdNetwork::BannerView& view) override;

    const std::vector<std::shared_ptr<AdSession>>& Sessions() const { return sessions_; }
    // The latest banner change and how many there were. Only the latest is kept (in place), so a
    // strip refreshing all run long costs no memory.
    const std::optional<IAdNetwork::BannerView>& LastBannerChange() const { return lastBanner_; }
    int BannerChangeCount() const { return bannerChanges_; }
    Options& options() { return options_; }

private:
    Options options_;
    std::vector<std::shared_ptr<AdSession>> sessions_;
    std::optional<IAdNetwork::BannerView> lastBanner_;
    int bannerChanges_ = 0;
    AsyncScope async_;
};

}  // namespace CorvidTeam::Sdk
