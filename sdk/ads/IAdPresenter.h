#pragma once
// Puts ads on screen. The game's UI layer implements it with the house advertisement overlay
// and the banner strip; headless runs and tests use HeadlessAdPresenter or CallbackAdPresenter.
#include <memory>

#include "sdk/ads/AdSession.h"
#include "sdk/ads/IAdNetwork.h"

namespace CorvidTeam::Sdk {

class IAdPresenter {
public:
    virtual ~IAdPresenter() = default;
    // A full-screen ad is up until the presenter (or the player through it) closes the session.
    virtual void Present(const std::shared_ptr<AdSession>& session) = 0;
    // A banner or medium rectangle was created, shown, hidden, reloaded or recoloured.
    virtual void BannerChanged(const IAdNetwork::BannerView& /*view*/) {}
};

}  // namespace CorvidTeam::Sdk
