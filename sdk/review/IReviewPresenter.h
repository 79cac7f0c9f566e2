#pragma once
// Shows the review panel of a launched review flow; calls `done` once the player is through
// with it (whatever the player chose: the flow never tells the game).
#include <functional>

namespace CorvidTeam::Sdk {

class IReviewPresenter {
public:
    virtual ~IReviewPresenter() = default;
    virtual void PresentReview(std::function<void()> done) = 0;
};

}  // namespace CorvidTeam::Sdk
