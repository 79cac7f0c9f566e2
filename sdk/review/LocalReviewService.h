#pragma once
// Review stand-in: each step answers after the configured latency with the configured error
// (NO_ERROR by default); a launched flow shows the review panel through the presenter and
// answers when the panel is done. A ticket serves one launch.
#include <memory>
#include <set>

#include "sdk/core/AsyncScope.h"
#include "sdk/review/IReviewPresenter.h"
#include "sdk/review/IReviewService.h"
#include "sdk/settings/SdkSettings.h"

namespace CorvidTeam::Sdk {

class LocalReviewService final : public IReviewService {
public:
    LocalReviewService(SdkSettings::Review settings, std::shared_ptr<IReviewPresenter> presenter);

    void SetPresenter(std::shared_ptr<IReviewPresenter> presenter) { presenter_ = std::move(presenter); }
    SdkSettings::Review& settings() { return settings_; }

    void RequestReviewFlow(std::function<void(ErrorCode, std::optional<ReviewInfo>)> onDone) override;
    void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ErrorCode)> onDone) override;

private:
    ErrorCode Configured(const std::string& name) const;

    SdkSettings::Review settings_;
    std::shared_ptr<IReviewPresenter> presenter_;
    int64_t lastTicket_ = 0;
    std::set<int64_t> openTickets_;
    AsyncScope async_;
};

}  // namespace CorvidTeam::Sdk
