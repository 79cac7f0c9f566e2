/*
 * Records each ad it is given and schedules its close, so ads run their course with no UI.
 */
#include "sdk/ads/HeadlessAdPresenter.h"

#include <algorithm>

namespace CorvidTeam::Sdk {

void HeadlessAdPresenter::Present(const std::shared_ptr<AdSession>& session) {
    sessions_.push_back(session);
    if (options_.clickAds) session->Click();
    std::weak_ptr<AdSession> weak = session;
    double delay = options_.closeAfterSeconds;
    if (session->IsRewarded() && options_.keepReward) delay += session->SecondsUntilReward();
    // With a 1 s close delay and 5 s left to the reward, the close comes after 6 s; a longer close
    // hold wins, since Close() is refused until it ends.
    delay = std::max(delay, session->SecondsUntilClosable());
    async_.After(delay, [weak] {
        if (auto s = weak.lock()) s->Close();
    });
}

void HeadlessAdPresenter::BannerChanged(const IAdNetwork::BannerView& view) {
    ++bannerChanges_;
    if (lastBanner_)
        *lastBanner_ = view;  // into the texts' own room
    else
        lastBanner_ = view;
}

}  // namespace CorvidTeam::Sdk
