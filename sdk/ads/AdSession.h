#pragma once
// One full-screen ad on screen, as the presenter (the game's overlay, or a headless stand-in)
// sees it: what to draw, the reward countdown, and the two things a player can do: click it,
// or close it. Closing a rewarded ad before its countdown ends gives up the reward.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace CorvidTeam::Sdk {

class AdSession {
public:
    enum class Kind { Interstitial, Rewarded, RewardedInterstitial, AppOpen };
    struct Hooks {
        std::function<void()> click;
        std::function<void()> close;
    };

    AdSession(Kind kind, std::string adUnitId, std::string placement, std::string networkName,
              double rewardSeconds, Hooks hooks);

    Kind kind() const { return kind_; }
    const std::string& adUnitId() const { return adUnitId_; }
    const std::string& placement() const { return placement_; }
    const std::string& networkName() const { return networkName_; }

    bool IsRewarded() const { return kind_ == Kind::Rewarded || kind_ == Kind::RewardedInterstitial; }
    double RewardSeconds() const { return rewardSeconds_; }
    // An interstitial may hold its close button back for a while; Close() is refused until then.
    void HoldCloseFor(double seconds);
    double SecondsUntilClosable() const;
    // Frame-clock (unscaled) seconds left before the reward is earned; 0 once earned.
    double SecondsUntilReward() const;
    bool RewardEarned() const { return rewardEarned_; }
    bool IsOpen() const { return open_; }

    void Click();
    void Close();  // does nothing while the close button is held back

    Engine::Event<> OnRewardEarned;
    Engine::Event<> OnClosed;

    // The network's side.
    void MarkRewardEarned();

private:
    Kind kind_;
    std::string adUnitId_, placement_, networkName_;
    double rewardSeconds_;
    int64_t closeHoldNs_ = 0;
    Hooks hooks_;
    int64_t startNs_;
    bool rewardEarned_ = false;
    bool open_ = true;
};

}  // namespace CorvidTeam::Sdk
