#pragma once
// The app-open advertisement SDK: started once, then loads an ad per unit id and answers with
// the ad or an error, on the main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/appopen/AppOpenAd.h"

namespace CorvidTeam::Sdk {

class IAppOpenAds {
public:
    enum class Orientation { Portrait, Landscape };
    using LoadCallback =
        std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<AppOpenAd::AdError> error)>;

    virtual ~IAppOpenAds() = default;

    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual bool IsInitialized() const = 0;
    // Exactly one of `ad` and `error` is set in the answer.
    virtual void Load(const std::string& adUnitId, Orientation orientation, LoadCallback onLoaded) = 0;
};

}  // namespace CorvidTeam::Sdk
