#pragma once
// Everything the service stand-ins are configured with: identifiers, keys, unit ids, server
// addresses, the package name, and per service the fill rate, latency and forced failures that
// let a test or a person produce every case. Read from one JSON file (`--settings FILE`, by
// default CONFIG_DIR/settings.json); sdk/settings.default.json documents every member with its
// default. Keys are secrets: nothing here or in the services ever logs them.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace CorvidTeam::Sdk {

struct SdkSettings {
    struct Application {
        std::string packageName = "com.example.kestrel";
        std::string displayName = "Kestrel";
        std::string storeUrl = "market://details?id=com.example.kestrel";
        std::string moreGamesUrl = "https://example.com/more-games";
    };
    struct Network {
        // "system" (the machine's interfaces), "reachable" or "unreachable".
        std::string reachability = "system";
    };
    // One ad unit: its id and how the stand-in serves it.
    struct AdUnit {
        std::string unitId;
        double fillRate = 1.0;            // chance that a load fills, 0..1
        double loadLatencySeconds = 1.0;  // frame-clock seconds from load to its answer
        std::string loadError;            // an error name forces every load to fail with it
        std::string displayError;         // an error name forces every show to fail with it
        double revenue = 0.0;             // USD per impression
    };
    struct AdNetwork {
        std::string sdkKey = "PLACEHOLDER_SDK_KEY";
        std::string countryCode = "US";
        std::string networkName = "Kestrel House Ads";
        double initLatencySeconds = 0.5;
        uint32_t seed = 1;  // fill draws are repeatable
        double rewardedCountdownSeconds = 5.0;
        double interstitialCloseDelaySeconds = 0.0;  // an interstitial cannot be closed before this
        double bannerRefreshSeconds = 30.0;
        AdUnit interstitial{"1a2b3c4d5e6f7a8b", 1.0, 1.0, "", "", 0.01};
        AdUnit rewarded{"2b3c4d5e6f7a8b9c", 1.0, 1.0, "", "", 0.02};
        AdUnit rewardedInterstitial{"ENTER_REWARD_INTER_AD_UNIT_ID_HERE", 1.0, 1.0, "", "", 0.015};
        AdUnit banner{"3c4d5e6f7a8b9c0d", 1.0, 1.0, "", "", 0.001};
        AdUnit mrec{"", 1.0, 1.0, "", "", 0.002};
    };
    struct AppOpen {
        std::string applicationId = "placeholder-app~0000000000";
        double initLatencySeconds = 0.3;
        std::vector<AdUnit> units = {
            {"placeholder-app/0000000001", 1.0, 1.0, "", "", 0.005},
            {"placeholder-app/0000000002", 1.0, 1.0, "", "", 0.005},
            {"placeholder-app/0000000003", 1.0, 1.0, "", "", 0.005},
        };
        uint32_t seed = 2;
        double closeAfterSeconds = 1.0;  // the headless presenter's dismissal
    };
    struct Analytics {
        bool collectionEnabled = true;
        double instanceIdLatencySeconds = 0.2;
        std::string instanceIdError;  // non-empty: the instance id request fails with this text
    };
    struct Attribution {
        std::string devKey = "PLACEHOLDER_DEV_KEY";
    };
    struct RemoteConfig {
        // http(s) address of a JSON object of key -> value, or a local file path; empty: no source.
        std::string address;
        double timeoutSeconds = 10.0;
        int throttleMaxFetches = 5;  // network fetches allowed per window
        double throttleWindowSeconds = 3600.0;
        std::string fetchError;  // non-empty: every network fetch fails with this text
    };
    struct PlatformServices {
        double latencySeconds = 0.05;      // real seconds on the worker thread
        std::string status = "AVAILABLE";  // or an unavailable status name
        std::string startError;            // non-empty: starting the check throws this text
    };
    struct WebRequests {
        double timeoutSeconds = 10.0;
        std::string revenueServer = "http://127.0.0.1";  // base address of the revenue report
        int revenueServerPort = 2688;
        std::string revenuePath = "/api/ad_analystic";
        // The service layer's own server (sandbox and production base addresses).
        std::string serviceServerSandbox = "http://127.0.0.1:8080/";
        std::string serviceServerProduction = "https://example.com/";
        std::string error;  // non-empty: every request fails with this text
    };
    struct Review {
        double latencySeconds = 0.5;
        std::string requestError = "NO_ERROR";
        std::string launchError = "NO_ERROR";
    };
    struct Notifications {
        bool useNotifySend = true;
        double checkIntervalSeconds = 1.0;
    };

    Application application;
    Network network;
    AdNetwork adNetwork;
    AppOpen appOpen;
    Analytics analytics;
    Attribution attribution;
    RemoteConfig remoteConfig;
    PlatformServices platformServices;
    WebRequests webRequests;
    Review review;
    Notifications notifications;

    // Reads `text`; members that are absent keep their defaults. A member of the wrong type or
    // out of range keeps its default and adds a problem; text that is not a JSON object gives
    // all defaults and one problem.
    static SdkSettings Parse(std::string_view text, std::vector<std::string>* problems = nullptr);
    // Reads the file; every problem is logged with the file's path and defaults stand in.
    static SdkSettings Load(const std::filesystem::path& file);
    // `--settings FILE` when given, else CONFIG_DIR/settings.json when it exists, else defaults.
    static SdkSettings LoadFromCommandLine(const std::optional<std::filesystem::path>& flag);
    static std::optional<std::filesystem::path> DefaultPath();

    nlohmann::ordered_json ToJson() const;
    // Applies the process-wide parts (network reachability override).
    void ApplyToPlatform() const;

    static constexpr const char* FILE_NAME = "settings.json";
};

}  // namespace CorvidTeam::Sdk
