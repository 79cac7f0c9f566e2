/*
 * Simulates an ad network with timers on async_ instead of real requests. A full-screen unit moves
 * in units_ from Idle through Loading and Ready to Showing and back to Idle, driven by LoadAd,
 * FinishLoad, ShowAd, Present and CloseCurrent; current_ marks the one ad that holds the screen.
 * Strips live in banners_, where a configured unit reloads itself over and over. DecideLoad
 * settles the outcome of both sorts of load. The key must be set before Initialize, and loads that
 * finish before the network has started fail.
 */
#include "sdk/ads/LocalAdNetwork.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Reachability.h"

namespace CorvidTeam::Sdk {
namespace {
constexpr const char* LOG = "AdNetwork";

AdSession::Kind SessionKind(IAdNetwork::AdKind kind) {
    switch (kind) {
        case IAdNetwork::AdKind::Rewarded:
            return AdSession::Kind::Rewarded;
        case IAdNetwork::AdKind::RewardedInterstitial:
            return AdSession::Kind::RewardedInterstitial;
        default:
            return AdSession::Kind::Interstitial;
    }
}
}  // namespace

// settings_ must be declared before rng_: members are built in declaration order, and the seed is
// read from it.
LocalAdNetwork::LocalAdNetwork(SdkSettings::AdNetwork settings, std::shared_ptr<IAdPresenter> presenter)
    : settings_(std::move(settings)), presenter_(std::move(presenter)), rng_(settings_.seed) {}

LocalAdNetwork::~LocalAdNetwork() {
    // An ad still up when the network goes away must not leave the game paused.
    if (pausedApplication_)
        if (auto* app = Engine::Application::Current()) app->EndInterruption();
}

bool LocalAdNetwork::IsFullScreen(AdKind kind) {
    return kind == AdKind::Interstitial || kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial;
}

bool LocalAdNetwork::IsStrip(AdKind kind) {
    return kind == AdKind::Banner || kind == AdKind::MRec;
}

// Repeat calls while starting or started do nothing. A call without a key changes no state, so it
// can be made again once the key is set.
void LocalAdNetwork::Initialize() {
    if (initializing_ || initialized_) return;
    if (sdkKey_.empty()) {
        Engine::Log::Warningf(LOG, "no SDK key was set; the ad network does not start");
        return;
    }
    initializing_ = true;
    async_.After(settings_.initLatencySeconds, [this] {
        // Both flags change before the event, so a handler can load ads at once.
        initializing_ = false;
        initialized_ = true;
        Initialized.Invoke(GetConfiguration());
    });
}

const SdkSettings::AdUnit* LocalAdNetwork::Config(AdKind kind, const std::string& adUnitId) const {
    const SdkSettings::AdUnit* unit = nullptr;
    switch (kind) {
        case AdKind::Interstitial:
            unit = &settings_.interstitial;
            break;
        case AdKind::Rewarded:
            unit = &settings_.rewarded;
            break;
        case AdKind::RewardedInterstitial:
            unit = &settings_.rewardedInterstitial;
            break;
        case AdKind::Banner:
            unit = &settings_.banner;
            break;
        case AdKind::MRec:
            unit = &settings_.mrec;
            break;
    }
    // The empty check keeps an empty id from matching a unit whose configured id is empty too.
    return unit && !adUnitId.empty() && unit->unitId == adUnitId ? unit : nullptr;
}

// Runs when the latency has passed, so the start and network state of that moment count, not those
// at the request. The checks stop at the first failure; only a load that passes them all uses up a
// random draw.
IAdNetwork::ErrorInfo LocalAdNetwork::DecideLoad(AdKind kind, const std::string& adUnitId) {
    if (!initialized_) return {ErrorCode::NotInitialized, "the ad network has not started"};
    const SdkSettings::AdUnit* unit = Config(kind, adUnitId);
    if (!unit) return {ErrorCode::InvalidAdUnit, "no such ad unit"};
    if (!Engine::Reachability::IsReachable()) return {ErrorCode::NoNetwork, "no network connection"};
    if (!unit->loadError.empty()) {
        const auto code = ErrorFromName(unit->loadError).value_or(ErrorCode::InternalError);
        return {code, "forced load failure"};
    }
    // One draw per load, so a seed gives the same sequence of fills every run.
    const double draw = double(rng_()) / 4294967296.0;
    // With a fill rate of 0.8 a draw of 0.75 fills and 0.8 does not; a rate of 0 never fills.
    if (draw >= unit->fillRate) return {ErrorCode::NoFill, "no fill"};
    return {};
}

IAdNetwork::AdInfo LocalAdNetwork::Info(AdKind kind, const std::string& adUnitId,
                                        const std::string& placement) const {
    const SdkSettings::AdUnit* unit = Config(kind, adUnitId);
    return {adUnitId, FormatName(kind), settings_.networkName, placement, unit ? unit->revenue : 0.0};
}

void LocalAdNetwork::LoadAd(AdKind kind, const std::string& adUnitId) {
    if (!IsFullScreen(kind)) {
        Engine::Log::Warningf(LOG, "LoadAd is for full-screen units; banners load when created");
        return;
    }
    // A unit seen for the first time gets the zero value of UnitState, so that must stay Idle.
    UnitState& state = units_[{kind, adUnitId}];
    // A unit that is loading, ready or showing ignores the call and raises no event.
    if (state != UnitState::Idle) return;
    state = UnitState::Loading;
    const SdkSettings::AdUnit* unit = Config(kind, adUnitId);
    const double latency = initialized_ && unit ? unit->loadLatencySeconds : 0.0;
    async_.After(latency, [this, kind, adUnitId] { FinishLoad(kind, adUnitId); });
}

// The state is settled before the event goes out, so a Loaded handler can show the ad and a
// LoadFailed handler can load again straight away.
void LocalAdNetwork::FinishLoad(AdKind kind, const std::string& adUnitId) {
    UnitState& state = units_[{kind, adUnitId}];
    if (state != UnitState::Loading) return;
    const ErrorInfo error = DecideLoad(kind, adUnitId);
    if (error.code == ErrorCode::NoError) {
        state = UnitState::Ready;
        EventsOf(kind).Loaded.Invoke(adUnitId, Info(kind, adUnitId, ""));
    } else {
        state = UnitState::Idle;
        EventsOf(kind).LoadFailed.Invoke(adUnitId, error);
    }
}

bool LocalAdNetwork::IsAdReady(AdKind kind, const std::string& adUnitId) const {
    auto it = units_.find({kind, adUnitId});
    return it != units_.end() && it->second == UnitState::Ready;
}

void LocalAdNetwork::FailDisplay(AdKind kind, const std::string& adUnitId, const std::string& placement,
                                 ErrorCode code) {
    const AdInfo info = Info(kind, adUnitId, placement);
    async_.After(0, [this, kind, adUnitId, info, code] {
        EventsOf(kind).DisplayFailed.Invoke(adUnitId, ErrorInfo{code, ErrorName(code)}, info);
    });
}

void LocalAdNetwork::ShowAd(AdKind kind, const std::string& adUnitId, const std::string& placement,
                            const std::string& /*customData*/) {
    if (!IsFullScreen(kind)) {
        Engine::Log::Warningf(LOG, "ShowAd is for full-screen units");
        return;
    }
    UnitState& state = units_[{kind, adUnitId}];
    // Checked before readiness, so a loaded unit refused here stays Ready for a later show.
    if (current_) return FailDisplay(kind, adUnitId, placement, ErrorCode::AlreadyShowing);
    if (state != UnitState::Ready) return FailDisplay(kind, adUnitId, placement, ErrorCode::AdNotReady);
    const SdkSettings::AdUnit* unit = Config(kind, adUnitId);
    if (unit && !unit->displayError.empty()) {
        state = UnitState::Idle;  // the loaded ad is spent
        return FailDisplay(kind, adUnitId, placement,
                           ErrorFromName(unit->displayError).value_or(ErrorCode::DisplayFailed));
    }
    state = UnitState::Showing;
    // Reserve the screen now so a second show in the same frame fails.
    current_ = std::make_shared<AdSession>(SessionKind(kind), adUnitId, placement, settings_.networkName, 0.0,
                                           AdSession::Hooks{});
    // Present swaps the placeholder for the real session, so the countdown and close hold start
    // only then.
    async_.After(0, [this, kind, adUnitId, placement] { Present(kind, adUnitId, placement); });
}

void LocalAdNetwork::Present(AdKind kind, const std::string& adUnitId, const std::string& placement) {
    const bool rewarded = kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial;
    const AdInfo info = Info(kind, adUnitId, placement);
    // Presenters can keep a session longer than the network lives, as HeadlessAdPresenter does, so
    // the hooks test this token before touching the network.
    std::weak_ptr<int> alive = life_;
    AdSession::Hooks hooks;
    hooks.click = [this, alive, kind, adUnitId, info] {
        if (alive.expired()) return;
        async_.After(0, [this, kind, adUnitId, info] { EventsOf(kind).Clicked.Invoke(adUnitId, info); });
    };
    hooks.close = [this, alive, kind, adUnitId, placement] {
        if (!alive.expired()) CloseCurrent(kind, adUnitId, placement);
    };
    auto session =
        std::make_shared<AdSession>(SessionKind(kind), adUnitId, placement, settings_.networkName,
                                    rewarded ? settings_.rewardedCountdownSeconds : 0.0, std::move(hooks));
    // With no presenter, a hold would make the Close() at the end of this method be refused and
    // leave the ad up for good.
    if (!rewarded && presenter_) session->HoldCloseFor(settings_.interstitialCloseDelaySeconds);
    current_ = session;
    // Every full-screen ad holds the application in the background until it closes.
    if (auto* app = Engine::Application::Current()) {
        app->BeginInterruption();
        // Remembered so that one matching EndInterruption follows, from CloseCurrent or the
        // destructor.
        pausedApplication_ = true;
    }
    EventsOf(kind).Displayed.Invoke(adUnitId, info);
    EventsOf(kind).RevenuePaid.Invoke(adUnitId, info);
    if (rewarded) {
        std::weak_ptr<AdSession> weak = session;
        // Closing early cancels this timer through CloseCurrent. If an event handler above closed
        // the ad before the timer was made, the callback finds the session gone or closed and pays
        // nothing.
        rewardTimer_ = async_.After(settings_.rewardedCountdownSeconds, [this, weak, kind, adUnitId, info] {
            auto s = weak.lock();
            if (!s || !s->IsOpen()) return;
            // The session is marked first, so it already reads as earned when RewardReceived
            // handlers run.
            s->MarkRewardEarned();
            EventsOf(kind).RewardReceived.Invoke(adUnitId, Reward{"coins", 1}, info);
        });
    }
    if (!session->IsOpen()) return;  // a handler above closed it already
    if (presenter_) {
        presenter_->Present(session);
    } else {
        Engine::Log::Warningf(LOG, "no presenter can show the ad; it closes at once");
        session->Close();
    }
}

// Runs from the session's close hook. Unit, screen and application are all released before Hidden
// is posted, so its handlers can load or show the next ad; this unit needs a new LoadAd first.
void LocalAdNetwork::CloseCurrent(AdKind kind, const std::string& adUnitId, const std::string& placement) {
    async_.Cancel(rewardTimer_);
    rewardTimer_ = 0;
    units_[{kind, adUnitId}] = UnitState::Idle;
    current_.reset();
    if (pausedApplication_) {
        pausedApplication_ = false;
        if (auto* app = Engine::Application::Current()) app->EndInterruption();
    }
    const AdInfo info = Info(kind, adUnitId, placement);
    async_.After(0, [this, kind, adUnitId, info] { EventsOf(kind).Hidden.Invoke(adUnitId, info); });
}

void LocalAdNetwork::CreateBanner(AdKind kind, const std::string& adUnitId, BannerPosition position) {
    if (!IsStrip(kind)) {
        Engine::Log::Warningf(LOG, "CreateBanner is for banner and medium rectangle units");
        return;
    }
    const Key key{kind, adUnitId};
    // A second call for the same unit only moves the strip and reports it; starting another load
    // would leave two refresh loops running.
    auto [it, created] = banners_.try_emplace(key);
    BannerState& banner = it->second;
    banner.view.kind = kind;
    banner.view.adUnitIdentifier = adUnitId;
    banner.view.position = position;
    if (created) banner.info = Info(kind, adUnitId, "");
    NotifyBanner(banner);
    if (created) LoadBanner(banner);
}

// Loads once, then for a configured unit schedules itself again after bannerRefreshSeconds, on
// failure as well as success. The callbacks keep a reference to the entry in banners_, so an entry
// must not be erased while a timer is pending.
void LocalAdNetwork::LoadBanner(BannerState& state) {
    const SdkSettings::AdUnit* unit = Config(state.view.kind, state.view.adUnitIdentifier);
    const double latency = initialized_ && unit ? unit->loadLatencySeconds : 0.0;
    state.refresh = async_.After(latency, [this, &state] {
        BannerState& banner = state;
        const AdKind kind = banner.view.kind;
        const std::string& unitId = banner.view.adUnitIdentifier;
        const ErrorInfo error = DecideLoad(kind, unitId);
        if (error.code == ErrorCode::NoError) {
            banner.view.loaded = true;
            // Each successful reload is a new impression that can pay once more.
            banner.impressionCounted = false;
            BannerEventsOf(kind).Loaded.Invoke(unitId, banner.info);
            if (banner.view.visible) CountBannerImpression(banner);
        } else {
            BannerEventsOf(kind).LoadFailed.Invoke(unitId, error);
        }
        NotifyBanner(banner);
        // A real strip refreshes its creative; an unknown unit never will.
        if (Config(kind, unitId))
            banner.refresh =
                async_.After(settings_.bannerRefreshSeconds, [this, &banner] { LoadBanner(banner); });
    });
}

// Called after a load and after a show, because either may come last. Load hidden, then
// ShowBanner: paid once. Hide and show again: nothing more until the next successful load.
void LocalAdNetwork::CountBannerImpression(BannerState& banner) {
    if (banner.impressionCounted || !banner.view.loaded || !banner.view.visible) return;
    banner.impressionCounted = true;
    async_.After(0, [this, &banner] {
        BannerEventsOf(banner.view.kind).RevenuePaid.Invoke(banner.view.adUnitIdentifier, banner.info);
    });
}

void LocalAdNetwork::NotifyBanner(const BannerState& banner) {
    if (presenter_) presenter_->BannerChanged(banner.view);
}

void LocalAdNetwork::SetBannerBackgroundColor(AdKind kind, const std::string& adUnitId, Engine::Color color) {
    auto it = banners_.find({kind, adUnitId});
    if (it == banners_.end()) return;
    it->second.view.background = color;
    NotifyBanner(it->second);
}

// A strip that was never created is ignored, so CreateBanner has to come first.
void LocalAdNetwork::ShowBanner(AdKind kind, const std::string& adUnitId) {
    auto it = banners_.find({kind, adUnitId});
    if (it == banners_.end()) return;
    it->second.view.visible = true;
    CountBannerImpression(it->second);
    NotifyBanner(it->second);
}

// The refresh timer goes on while the strip is hidden, and loads made meanwhile pay nothing until
// it is shown.
void LocalAdNetwork::HideBanner(AdKind kind, const std::string& adUnitId) {
    auto it = banners_.find({kind, adUnitId});
    if (it == banners_.end()) return;
    it->second.view.visible = false;
    NotifyBanner(it->second);
}

std::optional<IAdNetwork::BannerView> LocalAdNetwork::GetBanner(AdKind kind,
                                                                const std::string& adUnitId) const {
    auto it = banners_.find({kind, adUnitId});
    if (it == banners_.end()) return std::nullopt;
    return it->second.view;
}

}  // namespace CorvidTeam::Sdk
