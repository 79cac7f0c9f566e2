#pragma once
// The lobby's badge refreshes that reward screens ask for when they close. The lobby screen
// sets these when it is created; unset, nothing is refreshed.
#include <functional>

namespace Kestrel::Rewards {

struct LobbyNotices {
    static inline std::function<void()> CheckNotiDailyReward;
    static inline std::function<void()> CheckNotiLuckyWheel;

    static void DailyReward() {
        if (CheckNotiDailyReward) CheckNotiDailyReward();
    }
    static void LuckyWheel() {
        if (CheckNotiLuckyWheel) CheckNotiLuckyWheel();
    }
};

}  // namespace Kestrel::Rewards
