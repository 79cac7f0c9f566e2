#pragma once
// Answers every review panel at once and counts them.
#include "sdk/review/IReviewPresenter.h"

namespace CorvidTeam::Sdk {

class HeadlessReviewPresenter final : public IReviewPresenter {
public:
    void PresentReview(std::function<void()> done) override {
        ++presented_;
        if (done) done();
    }
    int presented() const { return presented_; }

private:
    int presented_ = 0;
};

}  // namespace CorvidTeam::Sdk
