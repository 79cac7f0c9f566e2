/*
 * Tracks one ad from its construction, which starts the clock, to its single close. Both
 * countdowns are worked out from the start time when asked. The reward is granted only when the
 * owner calls MarkRewardEarned, and after Close neither clicks nor rewards get through.
 */
#include "sdk/ads/AdSession.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace CorvidTeam::Sdk {

AdSession::AdSession(Kind kind, std::string adUnitId, std::string placement, std::string networkName,
                     double rewardSeconds, Hooks hooks)
    : kind_(kind),
      adUnitId_(std::move(adUnitId)),
      placement_(std::move(placement)),
      networkName_(std::move(networkName)),
      rewardSeconds_(rewardSeconds),
      hooks_(std::move(hooks)),
      startNs_(Engine::Time::unscaledNanoseconds()) {}

double AdSession::SecondsUntilReward() const {
    if (!IsRewarded() || rewardEarned_) return 0.0;
    const double elapsed = double(Engine::Time::unscaledNanoseconds() - startNs_) * 1e-9;
    return std::max(0.0, rewardSeconds_ - elapsed);
}

void AdSession::HoldCloseFor(double seconds) {
    closeHoldNs_ = Engine::Time::ToNanoseconds(seconds);
}

// A hold of 5 s asked about 2 s in gives 3.
double AdSession::SecondsUntilClosable() const {
    const int64_t left = startNs_ + closeHoldNs_ - Engine::Time::unscaledNanoseconds();
    return left > 0 ? double(left) * 1e-9 : 0.0;
}

void AdSession::Click() {
    if (open_ && hooks_.click) hooks_.click();
}

void AdSession::Close() {
    if (!open_ || SecondsUntilClosable() > 0) return;
    // Cleared before the hook runs, so a Close() from inside the hook or an OnClosed handler does
    // nothing.
    open_ = false;
    if (hooks_.close) hooks_.close();
    OnClosed.Invoke();
}

void AdSession::MarkRewardEarned() {
    if (!open_ || rewardEarned_) return;
    rewardEarned_ = true;
    OnRewardEarned.Invoke();
}

}  // namespace CorvidTeam::Sdk
