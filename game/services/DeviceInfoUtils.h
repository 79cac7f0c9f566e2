#pragma once
// Keeps the device's advertising identifier once the platform has answered for it.
#include <functional>
#include <string>

namespace CorvidTeam::Sdk::Utils {

class DeviceInfoUtils {
public:
    static inline std::string adsId;
    static inline std::function<void(const std::string&)> onGetAdsId;

private:
    // The platform's answer; only the identifier is kept.
    static void AdvertisingIdentifierCallback(const std::string& advertisingId, bool /*trackingEnabled*/,
                                              const std::string& /*errorMsg*/) {
        adsId = advertisingId;
        if (onGetAdsId) onGetAdsId(advertisingId);
    }
};

}  // namespace CorvidTeam::Sdk::Utils
