#pragma once
// The bubble-advertisement slot of the registry; no service of this game fills it. It has no
// base of its own: the registry finds it on a registered service by a cross cast.
#include <functional>
#include <string>

namespace CorvidTeam::Sdk::Services::Interfaces {

class IBubbleAdManager {
public:
    virtual ~IBubbleAdManager() = default;
    virtual void RegisterListener(std::function<void()> onLoaded,
                                  std::function<void(int, std::string)> onFailedToLoad,
                                  std::function<void()> onOpened, std::function<void()> onClosed,
                                  std::function<void()> onLeavingApplication) = 0;
    virtual void LoadBubbleAd(bool isRefresh) = 0;
    virtual bool ShowBubbleAd() = 0;
    virtual bool HideBubbleAd() = 0;
    virtual bool IsBubbleAdShowing() = 0;
    virtual bool IsBubbleAdLoading() = 0;
    virtual bool OnBack() = 0;
};

}  // namespace CorvidTeam::Sdk::Services::Interfaces
