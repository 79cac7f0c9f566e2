/*
 * Reports the revenue of paid advertisement impressions to analytics, and can also post one
 * impression to a revenue server as a form. An impression goes straight to Report unless reports
 * are held; then it is copied into fixed storage and reported, in the order kept, when the hold
 * ends. Report logs the single impression, then adds its revenue to a sum per format in the
 * player's store, which is logged as a second event once it is large or old enough. The held
 * counters and the storage are shared static state, and the storage is reset only when a hold is
 * released.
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

// The result names a stored value, so changing a prefix or a format's name would leave the sums
// and times saved so far unread.
std::string Key(std::string_view prefix, AdFormat type) {
    return std::string(prefix) + std::string(AdFormatName(type));
}
}  // namespace

// The attribution id is set at once, the analytics id only when its callback brings one. Until
// then SendEventServer posts whatever AnalyticsInstanceID already holds.
void AnalyticsRevenueAds::Init() {
    if (auto* attribution = SdkServices::Instance().attribution.get())
        AttributionID = attribution->GetAttributionId();
    GetAnalyticsInstanceId([](std::optional<std::string> id) {
        if (id) AnalyticsInstanceID = *id;
    });
}

// `then` is called with nullopt both when there is no analytics service and when the request
// fails, so a caller needs no separate error path.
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

// Tells whether a stored time is at least maxDays old. Empty text is never due, while unreadable
// text is due at once, which lets Report overwrite it with a good time. Age runs from the stored
// date, not the hour: with maxDays 1, a time of 23:00 yesterday is already due at 01:00 today, at
// about 1.04 days.
bool AnalyticsRevenueAds::CheckConditionDay(const std::string& stringTimeCheck, int maxDays) {
    if (stringTimeCheck.empty()) return false;
    const auto last = Engine::DateText::Parse(stringTimeCheck, Engine::DateTimeKind::Local);
    if (!last) return true;
    const double days = (Engine::WallClock::LocalNow() - last->Date()) / 86400.0;
    return days >= maxDays;
}

AnalyticsRevenueAds::HeldStorage& AnalyticsRevenueAds::Storage() {
    static HeldStorage* storage = [] {
        static HeldStorage made;
        // Reserving here lets later copies of texts up to 64 characters reuse the buffers instead
        // of allocating during a battle.
        for (HeldKind& k : made.kinds)
            for (std::string* text : {&k.data.CountryCode, &k.data.NetworkName, &k.data.AdUnitIdentifier,
                                      &k.data.Placement, &k.data.AdFormat})
                text->reserve(64);
        return &made;
    }();
    return *storage;
}

// The kind an impression belongs to, added when it is new (copied into text kept from earlier
// battles, so no allocation); -1 when every kind is taken.
int AnalyticsRevenueAds::KindOf(const ImpressionData& data, AdFormat type) {
    // Two impressions share a kind only if the format and all five texts match; revenue is left
    // out, since each held impression keeps its own.
    HeldStorage& s = Storage();
    for (int i = 0; i < s.kindCount; ++i) {
        const HeldKind& k = s.kinds[size_t(i)];
        if (k.type == type && k.data.AdUnitIdentifier == data.AdUnitIdentifier &&
            k.data.Placement == data.Placement && k.data.NetworkName == data.NetworkName &&
            k.data.CountryCode == data.CountryCode && k.data.AdFormat == data.AdFormat)
            return i;
    }
    if (s.kindCount == kHeldKinds) return -1;
    HeldKind& k = s.kinds[size_t(s.kindCount)];
    k.data = data;
    k.type = type;
    return s.kindCount++;
}

void AnalyticsRevenueAds::SendEvent(const ImpressionData& data, AdFormat type) {
    if (!hold_) {
        Report(data, type);
        return;
    }
    HeldStorage& s = Storage();
    // The kind is looked up before the room check, so a full impression list can still gain a new
    // kind that no held impression refers to.
    const int kind = KindOf(data, type);
    if (kind >= 0 && held_ < kHeldImpressions) {
        s.impressions[size_t(held_++)] = {data.Revenue, kind};
        return;
    }
    // No room: the revenue joins the last kept impression of its kind (or the last one of all).
    ++s.folded;
    // Searching from the end finds the newest match: if a kind is held at 0 and 3, the revenue is
    // added to 3. With no kind (-1) the first step already matches.
    for (int i = held_ - 1; i >= 0; --i) {
        if (kind < 0 || s.impressions[size_t(i)].kind == kind) {
            s.impressions[size_t(i)].revenue += data.Revenue;
            return;
        }
    }
    // Reached when the kind has no held impression. The total stays right, but this revenue is
    // reported under another kind's network and placement.
    if (held_ > 0) s.impressions[size_t(held_ - 1)].revenue += data.Revenue;
}

void AnalyticsRevenueAds::HoldReports(bool hold) {
    if (hold && !hold_) Storage();  // the storage is made before the first battle frame
    hold_ = hold;
    if (hold) return;
    HeldStorage& s = Storage();
    const int count = held_;
    held_ = 0;
    if (s.folded > 0)
        Engine::Log::Write(Engine::LogLevel::Warning, LOG,
                           fmt::format("{} impressions paid during the battle were added to earlier ones "
                                       "(no room to keep them apart)",
                                       s.folded));
    ImpressionData report;
    for (int i = 0; i < count; ++i) {
        const Held& h = s.impressions[size_t(i)];
        report = s.kinds[size_t(h.kind)].data;
        report.Revenue = h.revenue;
        Report(report, s.kinds[size_t(h.kind)].type);
    }
    // Kinds are released only after the loop, because held impressions refer to them by index.
    // Resetting the count alone keeps the text buffers for the next hold.
    s.kindCount = 0;
    s.folded = 0;
}

void AnalyticsRevenueAds::Report(const ImpressionData& data, AdFormat type) {
    LogImpression(EVENT_IMPRESSION, data, data.Revenue);

    auto& store = Engine::PlayerPrefs::Store();
    const std::string revenueKey = Key(REVENUE_KEY_PREFIX, type);
    const std::string timeKey = Key(TIME_KEY_PREFIX, type);
    const double cache = store.GetFloat(revenueKey, 0.0f);
    const double revenue = data.Revenue;
    const std::string now = Engine::DateText::Write(Engine::WallClock::LocalNow());
    // Without a stored time the present stands in for it, so with a limit of one day or more only
    // the sum can trigger the first threshold event.
    const std::string last = store.HasKey(timeKey) ? store.GetString(timeKey) : now;
    const bool due = CheckConditionDay(
        last, CorvidRemoteConfig::GetIntConfig(CorvidRemoteConfig::KEY_MAX_DAY_SEND_REVENUE,
                                               CorvidRemoteConfig::DEFAULT_MAX_DAY_SEND_REVENUE));
    const double minimum = CorvidRemoteConfig::GetFloatConfig(CorvidRemoteConfig::KEY_MIN_VALUE_REVENUE,
                                                              CorvidRemoteConfig::DEFAULT_MIN_VALUE_REVENUE);
    // For example, with a minimum of 0.05 and 0.03 stored, an impression of 0.01 just saves 0.04;
    // a following one of 0.02 makes 0.06, which is logged, and the sum returns to 0.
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
    // A failed post is only logged; nothing is kept for another try.
    web->PostForm(url, form, [](const CorvidTeam::Sdk::IWebRequests::Response& reply) {
        if (reply.ok)
            Engine::Log::Write(Engine::LogLevel::Info, LOG, "SendAnalystic Done");
        else
            Engine::Log::Write(Engine::LogLevel::Info, LOG, "SendAnalystic ex" + reply.error);
    });
}
