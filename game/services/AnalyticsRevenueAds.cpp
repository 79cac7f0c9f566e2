/*
 * Reports paid ad impressions and keeps a running revenue total per ad format in the player prefs.
 * SendEvent either parks an impression in a fixed array while reports are held or passes it to
 * Report, which sends the impression event and then decides whether the gathered total goes out as
 * a threshold event. HoldReports(false) replays the parked ones through the same Report. The total
 * and the time of the last threshold event are stored under a prefix plus the format name.
 */
#include "game/services/AnalyticsRevenueAds.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/WallClock.h"
#include "engine/storage/DateText.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/services/CorvidConfig.h"
#include "game/services/CorvidRemoteConfig.h"
#include "sdk/SdkServices.h"

using CorvidTeam::Sdk::IAnalyticsService;
using CorvidTeam::Sdk::SdkServices;

namespace {
constexpr const char* LOG = "AnalyticsRevenueAds";

std::string Key(std::string_view prefix, AdFormat type) {
    return std::string(prefix) + std::string(AdFormatName(type));
}
}  // namespace

void AnalyticsRevenueAds::Init() {
    if (auto* attribution = SdkServices::Instance().attribution.get())
        AttributionID = attribution->GetAttributionId();
    // The answer may come after Init has returned. Until then AnalyticsInstanceID stays as it was,
    // and a failed answer leaves it untouched too.
    GetAnalyticsInstanceId([](std::optional<std::string> id) {
        if (id) AnalyticsInstanceID = *id;
    });
}

void AnalyticsRevenueAds::GetAnalyticsInstanceId(std::function<void(std::optional<std::string>)> then) {
    IAnalyticsService* analytics = SdkServices::Instance().analytics.get();
    if (!analytics) {
        if (then) then(std::nullopt);
        return;
    }
    analytics->GetAppInstanceId(
        [then = std::move(then)](std::optional<std::string> id, const std::string& error) {
            if (!id) Engine::Log::Write(Engine::LogLevel::Error, LOG, "analytics instance id: " + error);
            if (then) then(std::move(id));
        });
}

void AnalyticsRevenueAds::LogImpression(std::string_view eventName, const ImpressionData& data,
                                        double value) {
    IAnalyticsService* analytics = SdkServices::Instance().analytics.get();
    if (!analytics) return;
    analytics->LogEvent(std::string(eventName), {
                                                    {"ad_platform", std::string(AD_PLATFORM)},
                                                    {"ad_source", data.NetworkName},
                                                    {"ad_unit_name", data.AdUnitIdentifier},
                                                    {"currency", std::string(CURRENCY)},
                                                    {"value", value},
                                                    {"placement", data.Placement},
                                                    {"country_code", data.CountryCode},
                                                    {"ad_format", data.AdFormat},
                                                });
}

bool AnalyticsRevenueAds::CheckConditionDay(const std::string& stringTimeCheck, int maxDays) {
    if (stringTimeCheck.empty()) return false;
    const auto last = Engine::DateText::Parse(stringTimeCheck, Engine::DateTimeKind::Local);
    if (!last) return true;
    // The count starts at the midnight of the stored day, so it is not the time elapsed since the
    // stored moment. Stored on Monday at 23:00 and asked on Tuesday at 01:00, it gives 25 / 24 =
    // 1.04 days, which passes a limit of 1; asked on Monday at 23:59 it is just under 1 and does
    // not.
    const double days = (Engine::WallClock::LocalNow() - last->Date()) / 86400.0;
    return days >= maxDays;
}

std::array<AnalyticsRevenueAds::Held, AnalyticsRevenueAds::kHeldImpressions>&
AnalyticsRevenueAds::HeldImpressions() {
    static std::array<Held, kHeldImpressions> held = [] {
        std::array<Held, kHeldImpressions> slots;
        // Each text gets room for 64 characters in advance, so copying an impression whose texts
        // fit reuses that room instead of allocating. The array is built on the first call and
        // kept for the rest of the run.
        for (Held& h : slots)
            for (std::string* text : {&h.data.CountryCode, &h.data.NetworkName, &h.data.AdUnitIdentifier,
                                      &h.data.Placement, &h.data.AdFormat})
                text->reserve(64);
        return slots;
    }();
    return held;
}

void AnalyticsRevenueAds::SendEvent(const ImpressionData& data, AdFormat type) {
    // With all the slots taken an impression falls through to Report, so it goes out ahead of the
    // ones still parked.
    if (hold_ && held_ < kHeldImpressions) {
        Held& slot = HeldImpressions()[size_t(held_++)];
        slot.data = data;
        slot.type = type;
        return;
    }
    Report(data, type);
}

void AnalyticsRevenueAds::HoldReports(bool hold) {
    if (hold && !hold_) HeldImpressions();  // the storage is made before the first battle frame
    hold_ = hold;
    if (hold) return;
    // hold_ is already false and the count is taken and zeroed before the loop, so an impression
    // that arrives during the replay goes straight to Report and does not overwrite a slot being
    // read.
    const int count = held_;
    held_ = 0;
    for (int i = 0; i < count; ++i)
        Report(HeldImpressions()[size_t(i)].data, HeldImpressions()[size_t(i)].type);
}

void AnalyticsRevenueAds::Report(const ImpressionData& data, AdFormat type) {
    LogImpression(EVENT_IMPRESSION, data, data.Revenue);

    auto& store = Engine::PlayerPrefs::Store();
    const std::string revenueKey = Key(REVENUE_KEY_PREFIX, type);
    const std::string timeKey = Key(TIME_KEY_PREFIX, type);
    const double cache = store.GetFloat(revenueKey, 0.0f);
    const double revenue = data.Revenue;
    const std::string now = Engine::DateText::Write(Engine::WallClock::LocalNow());
    // A format with no stored time counts from now, which gives less than 1 day. With the default
    // limit of 1 day its first threshold event therefore depends on the amount alone.
    const std::string last = store.HasKey(timeKey) ? store.GetString(timeKey) : now;
    const bool due = CheckConditionDay(
        last, CorvidRemoteConfig::GetIntConfig(CorvidRemoteConfig::KEY_MAX_DAY_SEND_REVENUE,
                                               CorvidRemoteConfig::DEFAULT_MAX_DAY_SEND_REVENUE));
    const double minimum = CorvidRemoteConfig::GetFloatConfig(CorvidRemoteConfig::KEY_MIN_VALUE_REVENUE,
                                                              CorvidRemoteConfig::DEFAULT_MIN_VALUE_REVENUE);
    // Either condition is enough to report. With a minimum of 1.0, a total of 0.5 and a new 0.25
    // are stored as 0.75; a further 0.5 makes 1.25, which is sent whole, and the total returns to
    // 0. Once the day limit is reached, a smaller sum is sent in the same way.
    if (!due && cache + revenue < minimum) {
        store.SetFloat(revenueKey, static_cast<float>(cache + revenue));
        return;
    }
    LogImpression(EVENT_THRESHOLD, data, cache + revenue);
    store.SetFloat(revenueKey, 0.0f);
    store.SetString(timeKey, now);
}

void AnalyticsRevenueAds::SendEventServer(const ImpressionData& data, AdFormat /*type*/) {
    const auto& settings = SdkServices::Instance().settings.webRequests;
    const std::string url =
        fmt::format("{}:{}{}", settings.revenueServer, settings.revenueServerPort, settings.revenuePath);
    CorvidTeam::Sdk::IWebRequests::Fields form = {
        {"platform", "0"},
        {"packagename", CorvidConfig::PackageName()},
        {"ad_platform", std::string(AD_PLATFORM)},
        {"ad_source", data.NetworkName},
        {"ad_unit_name", data.AdUnitIdentifier},
        {"ad_format", data.AdFormat},
        {"currency", std::string(CURRENCY)},
        {"value", fmt::format("{}", data.Revenue)},
        {"attribution_id", AttributionID},
        {"analytics_id", AnalyticsInstanceID},
    };
    auto& web = SdkServices::Instance().web;
    if (!web) return;
    web->PostForm(url, form, [](const CorvidTeam::Sdk::IWebRequests::Response& reply) {
        if (reply.ok)
            Engine::Log::Write(Engine::LogLevel::Info, LOG, "SendAnalystic Done");
        else
            Engine::Log::Write(Engine::LogLevel::Info, LOG, "SendAnalystic ex" + reply.error);
    });
}
