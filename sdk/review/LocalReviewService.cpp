/*
 * Plays a review flow in two delayed steps: a request hands out a ticket, and a launch spends it
 * and shows the panel through the presenter. Either step can be made to fail by an error name in
 * the settings. The open tickets link the two, so a launch without an earlier successful request
 * is refused.
 */
#include "sdk/review/LocalReviewService.h"

#include "engine/core/Log.h"

namespace CorvidTeam::Sdk {
namespace {
struct Named {
    IReviewService::ErrorCode code;
    const char* name;
};
// Searched by value or by name, so the order is free, but a code without a row is reported as
// "INTERNAL_ERROR".
constexpr Named ERRORS[] = {
    {IReviewService::ErrorCode::NoError, "NO_ERROR"},
    {IReviewService::ErrorCode::ServiceUnavailable, "SERVICE_UNAVAILABLE"},
    {IReviewService::ErrorCode::StoreNotFound, "STORE_NOT_FOUND"},
    {IReviewService::ErrorCode::InvalidRequest, "INVALID_REQUEST"},
    {IReviewService::ErrorCode::InternalError, "INTERNAL_ERROR"},
    {IReviewService::ErrorCode::NetworkError, "NETWORK_ERROR"},
};
}  // namespace

const char* IReviewService::ErrorName(ErrorCode code) {
    for (const auto& e : ERRORS)
        if (e.code == code) return e.name;
    return "INTERNAL_ERROR";
}

std::optional<IReviewService::ErrorCode> IReviewService::ErrorFromName(const std::string& name) {
    for (const auto& e : ERRORS)
        if (name == e.name) return e.code;
    return std::nullopt;
}

LocalReviewService::LocalReviewService(SdkSettings::Review settings,
                                       std::shared_ptr<IReviewPresenter> presenter)
    : settings_(std::move(settings)), presenter_(std::move(presenter)) {}

// An empty name means success. An unknown one is logged and becomes InternalError, so a misspelt
// setting does not pass as success.
IReviewService::ErrorCode LocalReviewService::Configured(const std::string& name) const {
    if (name.empty()) return ErrorCode::NoError;
    if (auto code = ErrorFromName(name)) return *code;
    Engine::Log::Warningf("Review", "unknown review error \"{}\" in the settings", name);
    return ErrorCode::InternalError;
}

void LocalReviewService::RequestReviewFlow(std::function<void(ErrorCode, std::optional<ReviewInfo>)> onDone) {
    async_.After(settings_.latencySeconds, [this, onDone = std::move(onDone)] {
        const ErrorCode code = Configured(settings_.requestError);
        std::optional<ReviewInfo> info;
        if (code == ErrorCode::NoError) {
            info = ReviewInfo{++lastTicket_};
            openTickets_.insert(info->ticket);
        }
        if (onDone) onDone(code, info);
    });
}

void LocalReviewService::LaunchReviewFlow(const ReviewInfo& info, std::function<void(ErrorCode)> onDone) {
    // Copied because the caller's info may be gone when the delayed task runs.
    const int64_t ticket = info.ticket;
    async_.After(settings_.latencySeconds, [this, ticket, onDone = std::move(onDone)] {
        // The ticket is spent before the configured error is looked at, so a launch that fails
        // still needs a new request. A second launch with the same ticket erases nothing and gets
        // InvalidRequest.
        if (!openTickets_.erase(ticket)) {
            if (onDone) onDone(ErrorCode::InvalidRequest);
            return;
        }
        const ErrorCode code = Configured(settings_.launchError);
        // Without a presenter the code is still NoError here, so the launch is reported as done
        // with no panel shown.
        if (code != ErrorCode::NoError || !presenter_) {
            if (onDone) onDone(code);
            return;
        }
        // The presenter may call back at once or much later, so the callback carries its own
        // poster instead of this.
        presenter_->PresentReview([onDone, life = async_.Poster()]() {
            // Answer on the next frame, like every other service answer.
            life([onDone] {
                if (onDone) onDone(ErrorCode::NoError);
            });
        });
    });
}

}  // namespace CorvidTeam::Sdk
