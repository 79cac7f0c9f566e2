#pragma once
// What became of a rewarded request.
#include <cstdint>

enum class RewardAdStatus : int32_t {
    NoInternet = 0,
    ShowVideoReward = 1,
    ShowInterstitialReward = 2,
    NoVideoNoInterstitialReward = 3,
};
