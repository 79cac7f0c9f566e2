#pragma once
// The ad unit ids of one application, as the service layer's server would hand them out.
#include <string>

namespace CorvidTeam::Sdk::Services::Ads {

struct AdUnitIds {
    std::string appId;
    std::string bannerAdUnit;
    std::string interstitialAdUnit;
    std::string rewardedAdUnit;
};

}  // namespace CorvidTeam::Sdk::Services::Ads
