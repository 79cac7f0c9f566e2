#pragma once
// The in-app review service: request a review flow (answers an error code and, on success, a
// ticket), then launch the flow with that ticket (answers an error code). 0 is success.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace CorvidTeam::Sdk {

class IReviewService {
public:
    enum class ErrorCode : int {
        NoError = 0,
        ServiceUnavailable = 1,
        StoreNotFound = 2,
        InvalidRequest = 3,
        InternalError = 4,
        NetworkError = 5,
    };
    struct ReviewInfo {
        int64_t ticket = 0;
    };

    virtual ~IReviewService() = default;
    virtual void RequestReviewFlow(std::function<void(ErrorCode, std::optional<ReviewInfo>)> onDone) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ErrorCode)> onDone) = 0;

    static const char* ErrorName(ErrorCode code);
    static std::optional<ErrorCode> ErrorFromName(const std::string& name);
};

}  // namespace CorvidTeam::Sdk
