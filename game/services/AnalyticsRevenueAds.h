#pragma once
// Paid advertisement impressions: one analytics event at once, and one per format once the
// revenue gathered since the last report reaches the remote minimum or the remote number of
// days has passed. Also keeps the attribution and analytics ids, and can post a revenue report.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/services/AdFormat.h"
#include "game/services/ImpressionData.h"

class AnalyticsRevenueAds {
public:
    static constexpr std::string_view EVENT_IMPRESSION = "ad_impression_corvid";
    static constexpr std::string_view EVENT_THRESHOLD = "ad_impression_threshold";
    static constexpr std::string_view REVENUE_KEY_PREFIX = "revenueAd";
    static constexpr std::string_view TIME_KEY_PREFIX = "time_login_check_rev";
    static constexpr std::string_view AD_PLATFORM = "mediation";
    static constexpr std::string_view CURRENCY = "USD";

    static inline std::string AttributionID;
    static inline std::string AnalyticsInstanceID;

    static void Init();
    // Reports one paid impression. While reports are held it is kept instead (copied into
    // storage kept from earlier battles, so a battle frame allocates nothing) and reported,
    // in order, when the hold ends; past kHeldImpressions it is reported at once.
    static void SendEvent(const ImpressionData& data, AdFormat type);
    static void HoldReports(bool hold);
    static int HeldReports() { return held_; }
    static constexpr int kHeldImpressions = 32;
    // Answers the analytics instance id (nullopt when it cannot be had) on the main thread.
    static void GetAnalyticsInstanceId(std::function<void(std::optional<std::string>)> then);

    // Whether at least `maxDays` days have passed since the midnight that began the day of
    // `stringTimeCheck` (local time). Empty: false; unreadable: true.
    static bool CheckConditionDay(const std::string& stringTimeCheck, int maxDays);

    // The form report to the revenue server. Nothing in the game sends it; it is kept ready.
    static void SendEventServer(const ImpressionData& data, AdFormat type);

private:
    static void Report(const ImpressionData& data, AdFormat type);
    struct Held {
        ImpressionData data;
        AdFormat type{};
    };
    static inline bool hold_ = false;
    static inline int held_ = 0;
    static std::array<Held, kHeldImpressions>& HeldImpressions();
    static void LogImpression(std::string_view eventName, const ImpressionData& data, double value);
};
