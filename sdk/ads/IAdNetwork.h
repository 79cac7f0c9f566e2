#pragma once
// The ad network the game's mediation layer talks to: started with a key and a user id,
// full-screen units (interstitial, rewarded, rewarded interstitial) that load, report ready and
// show under a placement, and the banner and medium rectangle strips. Every answer is an event
// raised later on the main thread, never inside the call that caused it.
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace CorvidTeam::Sdk {

class IAdNetwork {
public:
    enum class AdKind { Interstitial, Rewarded, RewardedInterstitial, Banner, MRec };

    enum class ErrorCode : int {
        NoError = 0,
        InternalError = 1,
        NoNetwork = 2,
        Timeout = 3,
        InvalidAdUnit = 4,
        NotInitialized = 5,
        DisplayFailed = 10,
        AdNotReady = 11,
        AlreadyShowing = 12,
        NoFill = 204,
    };
    struct ErrorInfo {
        ErrorCode code = ErrorCode::NoError;
        std::string message;
    };
    // The information record of an ad event.
    struct AdInfo {
        std::string adUnitIdentifier;
        std::string format;  // "INTER", "REWARDED", "REWARDED_INTER", "BANNER", "MREC"
        std::string networkName;
        std::string placement;
        double revenue = 0.0;  // USD, for this impression
    };
    struct Configuration {
        std::string countryCode;
    };
    struct Reward {
        std::string label;
        int amount = 0;
    };
    enum class BannerPosition { TopCenter, BottomCenter };
    // What the UI draws for a banner or medium rectangle.
    struct BannerView {
        AdKind kind = AdKind::Banner;
        std::string adUnitIdentifier;
        BannerPosition position = BannerPosition::BottomCenter;
        Engine::Color background{0, 0, 0, 0};
        bool visible = false;
        bool loaded = false;
    };

    // Events of one full-screen kind. Each carries the unit id first.
    struct FullScreenEvents {
        Engine::Event<const std::string&, const AdInfo&> Loaded;
        Engine::Event<const std::string&, const ErrorInfo&> LoadFailed;
        Engine::Event<const std::string&, const AdInfo&> Displayed;
        Engine::Event<const std::string&, const ErrorInfo&, const AdInfo&> DisplayFailed;
        Engine::Event<const std::string&, const AdInfo&> Clicked;
        Engine::Event<const std::string&, const AdInfo&> Hidden;
        Engine::Event<const std::string&, const Reward&, const AdInfo&> RewardReceived;
        Engine::Event<const std::string&, const AdInfo&> RevenuePaid;
    };
    struct BannerEvents {
        Engine::Event<const std::string&, const AdInfo&> Loaded;
        Engine::Event<const std::string&, const ErrorInfo&> LoadFailed;
        Engine::Event<const std::string&, const AdInfo&> Clicked;
        Engine::Event<const std::string&, const AdInfo&> RevenuePaid;
    };

    virtual ~IAdNetwork() = default;

    // Raised once, when the network has started, with the configuration for this user.
    Engine::Event<const Configuration&> Initialized;
    FullScreenEvents Interstitial;
    FullScreenEvents Rewarded;
    FullScreenEvents RewardedInterstitial;
    BannerEvents Banner;
    BannerEvents MRec;

    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual Configuration GetConfiguration() const = 0;

    // Full-screen kinds only.
    virtual void LoadAd(AdKind kind, const std::string& adUnitId) = 0;
    virtual bool IsAdReady(AdKind kind, const std::string& adUnitId) const = 0;
    virtual void ShowAd(AdKind kind, const std::string& adUnitId, const std::string& placement,
                        const std::string& customData = {}) = 0;
    // A full-screen ad is on screen.
    virtual bool IsShowingAd() const = 0;

    // Banner and MRec kinds only. Creating starts loading; the strip is drawn while shown.
    virtual void CreateBanner(AdKind kind, const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(AdKind kind, const std::string& adUnitId, Engine::Color color) = 0;
    virtual void ShowBanner(AdKind kind, const std::string& adUnitId) = 0;
    virtual void HideBanner(AdKind kind, const std::string& adUnitId) = 0;
    virtual std::optional<BannerView> GetBanner(AdKind kind, const std::string& adUnitId) const = 0;

    FullScreenEvents& EventsOf(AdKind kind) {
        return kind == AdKind::Rewarded               ? Rewarded
               : kind == AdKind::RewardedInterstitial ? RewardedInterstitial
                                                      : Interstitial;
    }
    BannerEvents& BannerEventsOf(AdKind kind) { return kind == AdKind::MRec ? MRec : Banner; }

    static const char* ErrorName(ErrorCode code);
    static std::optional<ErrorCode> ErrorFromName(const std::string& name);
    static const char* FormatName(AdKind kind);
};

}  // namespace CorvidTeam::Sdk
