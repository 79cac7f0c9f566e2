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
    // Reports one paid impression. While reports are held (a battle) it is kept instead, in
    // storage made before the first battle frame, so a battle frame neither allocates nor writes,
    // however long the battle; the kept ones are reported, in order, when the hold ends. Room
    // for kHeldImpressions (over 35 hours of a banner refreshed every 31 s): past it, an
    // impression's revenue is added to the last kept one of its kind, so no revenue is lost.
    static void SendEvent(const ImpressionData& data, AdFormat type);
    static void HoldReports(bool hold);
    static int HeldReports() { return held_; }
    static constexpr int kHeldImpressions = 4096;
    // Distinct placements, units and formats a battle's impressions come from.
    static constexpr int kHeldKinds = 16;
    // Answers the analytics instance id (nullopt when it cannot be had) on the main thread.
    static void GetAnalyticsInstanceId(std::function<void(std::optional<std::string>)> then);

    // Whether at least `maxDays` days have passed since the midnight that began the day of
    // `stringTimeCheck` (local time). Empty: false; unreadable: true.
    static bool CheckConditionDay(const std::string& stringTimeCheck, int maxDays);

    // The form report to the revenue server. Nothing in the game sends it; it is kept ready.
    static void SendEventServer(const ImpressionData& data, AdFormat type);

private:
    static void Report(const ImpressionData& data, AdFormat type);
    // What the kept impressions of one source share; each kept impression names its kind.
    struct HeldKind {
        ImpressionData data;
        AdFormat type{};
    };
    struct Held {
        double revenue = 0;
        int kind = 0;
    };
    struct HeldStorage {
        std::array<HeldKind, kHeldKinds> kinds;
        std::array<Held, kHeldImpressions> impressions;
        int kindCount = 0;
        int folded = 0;  // impressions added to an earlier one for want of room
    };
    static inline bool hold_ = false;
    static inline int held_ = 0;
    static HeldStorage& Storage();
    static int KindOf(const ImpressionData& data, AdFormat type);
    static void LogImpression(std::string_view eventName, const ImpressionData& data, double value);
};
