/*
 * Loads app-open ads by simulated rules and runs each ad from Show to close. Load answers from a
 * timer with an error or a new ad; the ad's Show books the screen, a timer then runs Present, and
 * closing the session leads to Closed. The ads and the SDK object meet in Shared, which holds the
 * presenter, the on-screen flag, the pause flag and the ads' timers. Ads hold Shared weakly, so
 * once the SDK object is gone their calls do nothing.
 */
#include "sdk/appopen/LocalAppOpenAds.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Reachability.h"
#include "sdk/ads/IAdNetwork.h"

namespace CorvidTeam::Sdk {
namespace {
using ErrorCode = IAdNetwork::ErrorCode;

AppOpenAd::AdError MakeError(ErrorCode code, const std::string& detail) {
    return {int(code), std::string(IAdNetwork::ErrorName(code)) + ": " + detail};
}

class LocalAppOpenAd final : public AppOpenAd {
public:
    LocalAppOpenAd(std::string unitId, SdkSettings::AdUnit unit, std::string networkName,
                   std::weak_ptr<LocalAppOpenAds::Shared> shared)
        : unitId_(std::move(unitId)),
          unit_(std::move(unit)),
          networkName_(std::move(networkName)),
          shared_(std::move(shared)) {}

    const std::string& adUnitId() const override { return unitId_; }
    bool WasShown() const override { return shown_; }

    // Outcomes are raised from a timer, never inside this call, so a caller can still attach
    // handlers just after it. The timer's self capture keeps the ad alive until then.
    void Show() override {
        auto shared = shared_.lock();
        if (!shared) return;
        // An ad refused because another is on screen keeps shown_ false and can be tried again
        // later.
        if (shown_ || shared->showing) {
            const auto error = MakeError(shown_ ? ErrorCode::AdNotReady : ErrorCode::AlreadyShowing,
                                         shown_ ? "this ad was shown already" : "another ad is on screen");
            shared->async.After(0,
                                [this, self = Self(), error] { OnAdFullScreenContentFailed.Invoke(error); });
            return;
        }
        // Set before the forced failure is checked, so a failed display uses the ad up too. That
        // path leaves showing false, and another ad may be shown at once.
        shown_ = true;
        if (!unit_.displayError.empty()) {
            const auto code =
                IAdNetwork::ErrorFromName(unit_.displayError).value_or(ErrorCode::DisplayFailed);
            const auto error = MakeError(code, "forced display failure");
            shared->async.After(0,
                                [this, self = Self(), error] { OnAdFullScreenContentFailed.Invoke(error); });
            return;
        }
        // Booked here and not in Present, so a second Show before the timer runs is refused.
        shared->showing = true;
        shared->async.After(0, [this, self = Self()] { Present(); });
    }

    std::weak_ptr<LocalAppOpenAd> weakSelf;

private:
    std::shared_ptr<LocalAppOpenAd> Self() const { return weakSelf.lock(); }

    void Present() {
        auto shared = shared_.lock();
        if (!shared) return;
        if (auto* app = Engine::Application::Current()) {
            app->BeginInterruption();
            // Recorded only when an application was really interrupted, so that each
            // BeginInterruption gets one matching EndInterruption.
            shared->pausedApplication = true;
        }
        std::weak_ptr<LocalAppOpenAd> weak = weakSelf;
        AdSession::Hooks hooks;
        // The session refers to the ad weakly. Whoever shows an ad must hold it until it closes,
        // because Closed is what frees the screen and ends the pause.
        hooks.close = [weak] {
            if (auto self = weak.lock()) self->Closed();
        };
        auto session = std::make_shared<AdSession>(AdSession::Kind::AppOpen, unitId_, "", networkName_, 0.0,
                                                   std::move(hooks));
        OnAdFullScreenContentOpened.Invoke();
        OnAdImpressionRecorded.Invoke();
        // Revenue is in whole currency units: 0.0125 becomes 12500 micros.
        OnAdPaid.Invoke(AdValue{"USD", int64_t(std::llround(unit_.revenue * 1e6))});
        if (!session->IsOpen()) return;
        if (shared->presenter) {
            shared->presenter->Present(session);
        } else {
            Engine::Log::Warningf("AppOpenAds", "no presenter can show the ad; it closes at once");
            session->Close();
        }
    }

    void Closed() {
        auto shared = shared_.lock();
        if (!shared) return;
        // The screen is freed and the pause ended before the closed event goes out, so a handler
        // can show the next ad straight away.
        shared->showing = false;
        if (shared->pausedApplication) {
            shared->pausedApplication = false;
            if (auto* app = Engine::Application::Current()) app->EndInterruption();
        }
        shared->async.After(0, [this, self = Self()] { OnAdFullScreenContentClosed.Invoke(); });
    }

    std::string unitId_;
    SdkSettings::AdUnit unit_;
    std::string networkName_;
    std::weak_ptr<LocalAppOpenAds::Shared> shared_;
    bool shown_ = false;
};
}  // namespace

LocalAppOpenAds::LocalAppOpenAds(SdkSettings::AppOpen settings, std::shared_ptr<IAdPresenter> presenter)
    : settings_(std::move(settings)), shared_(std::make_shared<Shared>()), rng_(settings_.seed) {
    shared_->presenter = std::move(presenter);
}

// Ends a pause left by an ad still on screen. If that ad closes later, it finds Shared gone and
// does not end the pause a second time.
LocalAppOpenAds::~LocalAppOpenAds() {
    if (shared_->pausedApplication)
        if (auto* app = Engine::Application::Current()) app->EndInterruption();
}

void LocalAppOpenAds::Initialize(std::function<void()> onComplete) {
    if (initialized_) {
        if (onComplete) async_.After(0, std::move(onComplete));
        return;
    }
    initializing_ = true;
    // A call made while an earlier one is pending starts its own timer, so each callback is
    // answered. The flag is set first, so onComplete may rely on IsInitialized.
    async_.After(settings_.initLatencySeconds, [this, onComplete = std::move(onComplete)] {
        initializing_ = false;
        initialized_ = true;
        if (onComplete) onComplete();
    });
}

void LocalAppOpenAds::Load(const std::string& adUnitId, Orientation /*orientation*/, LoadCallback onLoaded) {
    ++loadRequests_;
    const SdkSettings::AdUnit* unit = nullptr;
    for (const auto& u : settings_.units)
        if (!adUnitId.empty() && u.unitId == adUnitId) unit = &u;
    const double latency = unit && initialized_ ? unit->loadLatencySeconds : 0.0;
    // A copy, because settings() lets callers change the unit list while the timer waits, which
    // could leave the pointer dangling.
    std::optional<SdkSettings::AdUnit> config;
    if (unit) config = *unit;
    async_.After(latency, [this, adUnitId, config, onLoaded = std::move(onLoaded)] {
        std::optional<AppOpenAd::AdError> error;
        // Start-up is tested when the answer is due, not when Load was called. With zero start-up
        // latency, Initialize followed directly by Load succeeds here, because timers due together
        // run by due time and then id.
        if (!initialized_)
            error = MakeError(ErrorCode::NotInitialized, "the SDK has not started");
        else if (!config)
            error = MakeError(ErrorCode::InvalidAdUnit, "no such ad unit");
        else if (!Engine::Reachability::IsReachable())
            error = MakeError(ErrorCode::NoNetwork, "no network connection");
        else if (!config->loadError.empty())
            error = MakeError(IAdNetwork::ErrorFromName(config->loadError).value_or(ErrorCode::InternalError),
                              "forced load failure");
        else if (double(rng_()) / 4294967296.0 >= config->fillRate)
            error = MakeError(ErrorCode::NoFill, "no fill");
        if (!onLoaded) return;
        if (error) return onLoaded(nullptr, error);
        auto ad = std::make_shared<LocalAppOpenAd>(adUnitId, *config, "Kestrel House Ads", shared_);
        // Can be set only once the shared_ptr exists; Show, Present and the close hook depend on
        // it.
        ad->weakSelf = ad;
        onLoaded(ad, std::nullopt);
    });
}

}  // namespace CorvidTeam::Sdk
