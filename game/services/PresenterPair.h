#pragma once
// Hands every advertisement to two presenters: headless screenshot runs draw the house overlay
// and the banner while the headless presenter closes the advertisements, as a bot would.
#include <memory>

#include "sdk/ads/IAdPresenter.h"

namespace Kestrel {

class PresenterPair final : public CorvidTeam::Sdk::IAdPresenter {
public:
    PresenterPair(std::shared_ptr<IAdPresenter> shows, std::shared_ptr<IAdPresenter> closes)
        : shows_(std::move(shows)), closes_(std::move(closes)) {}
    void Present(const std::shared_ptr<CorvidTeam::Sdk::AdSession>& session) override {
        shows_->Present(session);
        closes_->Present(session);
    }
    void BannerChanged(const CorvidTeam::Sdk::IAdNetwork::BannerView& view) override {
        shows_->BannerChanged(view);
        closes_->BannerChanged(view);
    }

private:
    std::shared_ptr<IAdPresenter> shows_;
    std::shared_ptr<IAdPresenter> closes_;
};

}  // namespace Kestrel
