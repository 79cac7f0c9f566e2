#pragma once
// Hands each ad to functions, for a UI layer or a test that decides when to close.
#include <functional>
#include <memory>

#include "sdk/ads/IAdPresenter.h"

namespace CorvidTeam::Sdk {

class CallbackAdPresenter final : public IAdPresenter {
public:
    using PresentFn = std::function<void(const std::shared_ptr<AdSession>&)>;
    using BannerFn = std::function<void(const IAdNetwork::BannerView&)>;

    explicit CallbackAdPresenter(PresentFn present, BannerFn banner = nullptr)
        : present_(std::move(present)), banner_(std::move(banner)) {}

    void Present(const std::shared_ptr<AdSession>& session) override {
        if (present_) present_(session);
    }
    void BannerChanged(const IAdNetwork::BannerView& view) override {
        if (banner_) banner_(view);
    }

private:
    PresentFn present_;
    BannerFn banner_;
};

}  // namespace CorvidTeam::Sdk
