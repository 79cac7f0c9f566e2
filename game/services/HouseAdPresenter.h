#pragma once
// Puts the ad network's advertisements on screen in the window: a full-screen house advertisement
// with a close button (a rewarded one counts down to its reward; closing it earlier gives the
// reward up) and the banner strip at the bottom. Headless runs use the SDK's own presenter.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "sdk/ads/IAdPresenter.h"

namespace Engine {
class GameObject;
}

namespace Kestrel {

class HouseAdPresenter final : public CorvidTeam::Sdk::IAdPresenter {
public:
    static constexpr int SORTING_ORDER = 1100;  // above every screen and overlay (stacked ones above that)
    static constexpr float BANNER_HEIGHT = 120;

    void Present(const std::shared_ptr<CorvidTeam::Sdk::AdSession>& session) override;
    void BannerChanged(const CorvidTeam::Sdk::IAdNetwork::BannerView& view) override;

    Engine::GameObject* overlay() const { return overlay_.Get(); }  // the latest
    Engine::GameObject* banner() const { return banner_.Get(); }

private:
    Engine::Ref<Engine::GameObject> overlay_;
    std::vector<Engine::Ref<Engine::GameObject>> open_;
    Engine::Ref<Engine::GameObject> banner_;
};

}  // namespace Kestrel
