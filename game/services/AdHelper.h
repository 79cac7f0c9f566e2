#pragma once
// Cross-promotion helpers of the service layer: is another application installed, open it or
// its store page, and two persisted lists (applications that paid a cross-promotion reward,
// and how often each promoted address was shown). On the desktop an installed application is
// one with a desktop entry named after its bundle id; it is started with `gio launch`.
// Bundle ids are checked before they touch a path or an address; addresses are opened only
// through the engine's URL opener (http, https and store addresses, never a shell).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace CorvidTeam::Sdk::Services::Ads {

class AdHelper {
public:
    static constexpr std::string_view pathLogShow = "ads/show/";
    static constexpr std::string_view pathLogClick = "ads/click/";
    static constexpr std::string_view pathLogClose = "ads/close/";
    static constexpr std::string_view LIST_BUNDLE_ID_OF_RECEIVED_REWARD_KEY =
        "Nimbo.Sdk.Services.Ads_list_bundle_id_of_received_reward";
    static constexpr std::string_view LIST_AD_IMPRESSIONS_KEY = "Nimbo.Sdk.Services.Ads_ad_impression";
    static constexpr int MAX_IMPRESSIONS = 3;
    static constexpr std::string_view STORE_ADDRESS_FORMAT = "market://details?id={0}";

    // The service layer's server logs; this game has no such server, so they send nothing.
    static void SendLogClickAd(const std::string& getId, int isReceivedReward);
    static void SendLogCloseAd(const std::string& groupId);
    static void SendLogShowAd(const std::string& getId, const std::string& groupId);

    static bool CheckInstall(const std::string& bundleID);
    static void OpenGame(const std::string& bundleID, const std::string& urlStore);

    static bool IsReceivedReward(const std::string& bundleId);
    static void AddNewBundleReceivedReward(const std::string& bundleId);
    static bool IsInBlacklist(const std::string& bundleId, const std::string& url);
    static void AddToListAdImpressions(const std::string& bundleId, const std::string& url);

    // A reverse-domain application id: dot-separated words of letters, digits and '_'.
    static bool IsValidBundleId(std::string_view bundleID);
    // The store address `OpenGame` falls back to.
    static std::string StoreAddress(const std::string& urlStore);

private:
    // The desktop entry of an installed application (the platform's launch intent).
    static std::optional<std::filesystem::path> GetLaunchIntent(const std::string& bundleID);
    static bool StartActivity(const std::filesystem::path& launchIntent);
};

}  // namespace CorvidTeam::Sdk::Services::Ads
