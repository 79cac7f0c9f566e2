#pragma once
// One paid advertisement impression, as the mediation controller hands it to the revenue report.
#include <string>

struct ImpressionData {
    std::string CountryCode;
    std::string NetworkName;
    std::string AdUnitIdentifier;
    std::string Placement;
    double Revenue = 0.0;
    std::string AdFormat;  // "interstitial", "video_reward" or "banner"
};
