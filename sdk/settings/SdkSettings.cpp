/*
 * Turns a settings JSON text into an SdkSettings and back through one shared walk over the
 * members. Visit pairs each member with its key and range and is a template over the visitor: with
 * Reader it fills the struct and collects problems, with Writer it builds the JSON. Loading goes
 * from the command-line choice to a file, to its text, to Parse, and each stage falls back to the
 * struct's own defaults, so a bad file still yields settings rather than an error. Applying the
 * reachability override is a separate call on the result.
 */
#include "sdk/settings/SdkSettings.h"

#include <limits>
#include <set>

#include "engine/core/Log.h"
#include "engine/json/BoundedJson.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/FileText.h"
#include "engine/platform/Reachability.h"
#include "sdk/core/DataFile.h"

namespace CorvidTeam::Sdk {
namespace {
using Json = nlohmann::ordered_json;
// As default bounds these let every number through, since nothing parsed compares below -INF or
// above INF.
constexpr double INF = std::numeric_limits<double>::infinity();

// Writes every member, in declaration order, into a JSON object.
class Writer {
public:
    explicit Writer(Json& out) : out_(out) {}
    // Values are taken as non-const references in both visitors. Such a reference binds only to
    // its own type, so an int member cannot slip into the double overload.
    void operator()(const char* key, std::string& v) { out_[key] = v; }
    void operator()(const char* key, bool& v) { out_[key] = v; }
    // The bounds are accepted and ignored so that one Visit call compiles for both visitors. A
    // value set in code outside its range is therefore written as it stands.
    void operator()(const char* key, double& v, double = -INF, double = INF) { out_[key] = v; }
    void operator()(const char* key, int& v, int = std::numeric_limits<int>::min(),
                    int = std::numeric_limits<int>::max()) {
        out_[key] = v;
    }
    void operator()(const char* key, uint32_t& v) { out_[key] = v; }
    template <typename F>
    void Object(const char* key, F&& visit) {
        Json sub = Json::object();
        Writer w(sub);
        visit(w);
        out_[key] = std::move(sub);
    }
    template <typename T, typename F>
    void List(const char* key, std::vector<T>& items, F&& visit) {
        // An empty vector is still written, as [], so reading the output back gives an empty list
        // and not the default entries.
        Json list = Json::array();
        for (auto& item : items) {
            Json sub = Json::object();
            Writer w(sub);
            visit(w, item);
            list.push_back(std::move(sub));
        }
        out_[key] = std::move(list);
    }

private:
    Json& out_;
};

// Reads members that are present; a bad one keeps its default and names its path.
class Reader {
public:
    // The JSON must be an object, which every caller checks first, because the destructor asks its
    // iterators for keys. Both it and the problem list are held by reference and must outlive the
    // Reader.
    Reader(const Json& in, std::string path, std::vector<std::string>& problems)
        : in_(in), path_(std::move(path)), problems_(problems) {}
    // Which members are unknown is settled only once the visit is over, so the report waits for
    // destruction: a key that Find was never asked for is unknown. A nested Reader ends before its
    // parent, so its unknown members are listed first.
    ~Reader() {
        for (auto it = in_.begin(); it != in_.end(); ++it)
            if (!known_.count(it.key()))
                problems_.push_back(Name(it.key().c_str()) + ": unknown member, ignored");
    }
    void operator()(const char* key, std::string& v) {
        // An absent member is passed over without a problem, but a JSON null counts as present and
        // is refused as the wrong type.
        if (const Json* j = Find(key)) {
            if (j->is_string())
                v = j->get<std::string>();
            else
                Bad(key, "expected a text");
        }
    }
    void operator()(const char* key, bool& v) {
        if (const Json* j = Find(key)) {
            if (j->is_boolean())
                v = j->get<bool>();
            else
                Bad(key, "expected true or false");
        }
    }
    void operator()(const char* key, double& v, double lo = -INF, double hi = INF) {
        if (const Json* j = Find(key)) {
            if (!j->is_number()) return Bad(key, "expected a number");
            const double d = j->get<double>();
            // The bounds are inclusive and a value outside them is refused, not clamped: a
            // fillRate of 1.5 leaves the default 1.0, not the nearest limit.
            if (d < lo || d > hi) return Bad(key, fmt::format("must be between {} and {}", lo, hi));
            v = d;
        }
    }
    void operator()(const char* key, int& v, int lo = std::numeric_limits<int>::min(),
                    int hi = std::numeric_limits<int>::max()) {
        if (const Json* j = Find(key)) {
            // A number written as 5.0 is floating point to the parser and is refused here, while
            // the double overload takes both 5 and 5.0.
            if (!j->is_number_integer()) return Bad(key, "expected a whole number");
            // Read as 64 bits before the range test, so 3000000000 is seen as too large instead of
            // wrapping into an int.
            const int64_t n = j->get<int64_t>();
            if (n < lo || n > hi) return Bad(key, fmt::format("must be between {} and {}", lo, hi));
            v = int(n);
        }
    }
    void operator()(const char* key, uint32_t& v) {
        if (const Json* j = Find(key)) {
            if (!j->is_number_integer() || j->get<int64_t>() < 0 || j->get<int64_t>() > 0xffffffffLL)
                return Bad(key, "expected a whole number from 0 to 4294967295");
            v = uint32_t(j->get<int64_t>());
        }
    }
    template <typename F>
    void Object(const char* key, F&& visit) {
        if (const Json* j = Find(key)) {
            if (!j->is_object()) return Bad(key, "expected an object");
            Reader sub(*j, Name(key), problems_);
            visit(sub);
        }
    }
    // A list in the file replaces the default one as a whole; entries are not merged. Each starts
    // from a fresh T, so an ad unit given only a unitId gets the AdUnit defaults (revenue 0.0),
    // not those of the default entry at the same index.
    template <typename T, typename F>
    void List(const char* key, std::vector<T>& items, F&& visit) {
        const Json* j = Find(key);
        if (!j) return;
        if (!j->is_array()) return Bad(key, "expected a list");
        std::vector<T> out;
        for (size_t i = 0; i < j->size(); ++i) {
            const Json& e = (*j)[i];
            // One entry of the wrong type abandons the whole list. The entries are gathered in a
            // separate vector, so the defaults are still untouched at this point.
            if (!e.is_object()) return Bad(key, fmt::format("entry {} is not an object", i));
            T item;
            // The index goes into the path, so a stray member x in the second app-open unit is
            // reported as appOpen.units[1].x.
            Reader sub(e, fmt::format("{}[{}]", Name(key), i), problems_);
            visit(sub, item);
            out.push_back(std::move(item));
        }
        items = std::move(out);
    }

private:
    const Json* Find(const char* key) {
        // Noted before the lookup and whatever its result, so a member with a bad value is
        // reported once, as bad, and not again as unknown.
        known_.insert(key);
        auto it = in_.find(key);
        return it == in_.end() ? nullptr : &*it;
    }
    std::string Name(const char* key) const { return path_.empty() ? key : path_ + "." + key; }
    void Bad(const char* key, const std::string& why) {
        problems_.push_back(Name(key) + ": " + why + ", default kept");
    }

    const Json& in_;
    std::string path_;
    std::vector<std::string>& problems_;
    std::set<std::string> known_;
};

// Shared by the fixed ad units and the app-open list, so both take the same keys and ranges.
template <typename V>
void VisitUnit(V& v, SdkSettings::AdUnit& u) {
    v("unitId", u.unitId);
    v("fillRate", u.fillRate, 0.0, 1.0);
    v("loadLatencySeconds", u.loadLatencySeconds, 0.0, 3600.0);
    // Error names are checked only for being text; an unfamiliar name passes without a problem.
    v("loadError", u.loadError);
    v("displayError", u.displayError);
    v("revenue", u.revenue, 0.0, 1000.0);
}

// The single list of keys and ranges for both directions. A new member of SdkSettings must be
// added here: left out, it is missing from ToJson and its key in a file is reported as unknown.
// Renaming a key makes existing files fall back to the default for it.
template <typename V>
void Visit(V& v, SdkSettings& s) {
    v.Object("application", [&](V& o) {
        o("packageName", s.application.packageName);
        o("displayName", s.application.displayName);
        o("storeUrl", s.application.storeUrl);
        o("moreGamesUrl", s.application.moreGamesUrl);
    });
    v.Object("network", [&](V& o) { o("reachability", s.network.reachability); });
    v.Object("adNetwork", [&](V& o) {
        auto& a = s.adNetwork;
        o("sdkKey", a.sdkKey);
        o("countryCode", a.countryCode);
        o("networkName", a.networkName);
        o("initLatencySeconds", a.initLatencySeconds, 0.0, 3600.0);
        o("seed", a.seed);
        o("rewardedCountdownSeconds", a.rewardedCountdownSeconds, 0.0, 600.0);
        o("interstitialCloseDelaySeconds", a.interstitialCloseDelaySeconds, 0.0, 600.0);
        o("bannerRefreshSeconds", a.bannerRefreshSeconds, 1.0, 3600.0);
        o.Object("interstitial", [&](V& u) { VisitUnit(u, a.interstitial); });
        o.Object("rewarded", [&](V& u) { VisitUnit(u, a.rewarded); });
        o.Object("rewardedInterstitial", [&](V& u) { VisitUnit(u, a.rewardedInterstitial); });
        o.Object("banner", [&](V& u) { VisitUnit(u, a.banner); });
        o.Object("mrec", [&](V& u) { VisitUnit(u, a.mrec); });
    });
    v.Object("appOpen", [&](V& o) {
        auto& a = s.appOpen;
        o("applicationId", a.applicationId);
        o("initLatencySeconds", a.initLatencySeconds, 0.0, 3600.0);
        o("seed", a.seed);
        o("closeAfterSeconds", a.closeAfterSeconds, 0.0, 600.0);
        o.List("units", a.units, [](V& u, SdkSettings::AdUnit& unit) { VisitUnit(u, unit); });
    });
    v.Object("analytics", [&](V& o) {
        o("collectionEnabled", s.analytics.collectionEnabled);
        o("instanceIdLatencySeconds", s.analytics.instanceIdLatencySeconds, 0.0, 3600.0);
        o("instanceIdError", s.analytics.instanceIdError);
    });
    v.Object("attribution", [&](V& o) { o("devKey", s.attribution.devKey); });
    v.Object("remoteConfig", [&](V& o) {
        auto& r = s.remoteConfig;
        o("address", r.address);
        o("timeoutSeconds", r.timeoutSeconds, 0.1, 600.0);
        o("throttleMaxFetches", r.throttleMaxFetches, 1, 1000000);
        // The upper limit is 365 days, 31536000 seconds.
        o("throttleWindowSeconds", r.throttleWindowSeconds, 0.0, 86400.0 * 365);
        o("fetchError", r.fetchError);
    });
    v.Object("platformServices", [&](V& o) {
        o("latencySeconds", s.platformServices.latencySeconds, 0.0, 60.0);
        o("status", s.platformServices.status);
        o("startError", s.platformServices.startError);
    });
    v.Object("webRequests", [&](V& o) {
        auto& w = s.webRequests;
        o("timeoutSeconds", w.timeoutSeconds, 0.1, 600.0);
        o("revenueServer", w.revenueServer);
        o("revenueServerPort", w.revenueServerPort, 1, 65535);
        o("revenuePath", w.revenuePath);
        o("serviceServerSandbox", w.serviceServerSandbox);
        o("serviceServerProduction", w.serviceServerProduction);
        o("error", w.error);
    });
    v.Object("review", [&](V& o) {
        o("latencySeconds", s.review.latencySeconds, 0.0, 3600.0);
        o("requestError", s.review.requestError);
        o("launchError", s.review.launchError);
    });
    v.Object("notifications", [&](V& o) {
        o("useNotifySend", s.notifications.useNotifySend);
        o("checkIntervalSeconds", s.notifications.checkIntervalSeconds, 0.05, 3600.0);
    });
}
}  // namespace

SdkSettings SdkSettings::Parse(std::string_view text, std::vector<std::string>* problems) {
    std::vector<std::string> local;
    // Without a caller's list the problems go to a local one, so the code below need not test for
    // null. It is declared before the reader because the reader's destructor still writes to it.
    std::vector<std::string>& out = problems ? *problems : local;
    SdkSettings settings;
    std::string error;
    const std::optional<Json> parsed = Engine::BoundedJson::Parse<Json>(text, error);
    if (!parsed) {
        out.push_back(error + ", all defaults used");
        return settings;
    }
    const Json& root = *parsed;
    if (!root.is_object()) {
        out.push_back("the top level must be a JSON object, all defaults used");
        return settings;
    }
    Reader reader(root, "", out);
    Visit(reader, settings);
    // Visit checks only that this is text, so the allowed words are checked here, case included:
    // "Reachable" is refused. A member that was absent or of the wrong type still holds "system"
    // and passes without a second problem.
    if (settings.network.reachability != "system" && settings.network.reachability != "reachable" &&
        settings.network.reachability != "unreachable") {
        out.push_back(
            "network.reachability: expected \"system\", \"reachable\" or \"unreachable\", default kept");
        settings.network.reachability = "system";
    }
    return settings;
}

// Failure shows only in the log: an unreadable file returns plain defaults, which the caller
// cannot tell from a file that sets nothing.
SdkSettings SdkSettings::Load(const std::filesystem::path& file) {
    // A settings file is a page of JSON; one of a megabyte is not one.
    constexpr size_t SETTINGS_FILE_LIMIT = size_t(1) << 20;
    std::string error;
    const auto text = Engine::FileText::Read(file, error, SETTINGS_FILE_LIMIT);
    if (!text) {
        Engine::Log::Reportf("Settings", "{}: the settings file {}; defaults used", file.string(), error);
        return {};
    }
    std::vector<std::string> problems;
    SdkSettings settings = Parse(*text, &problems);
    for (const auto& p : problems) Engine::Log::Reportf("Settings", "{}: {}", file.string(), p);
    return settings;
}

// Gives nullopt when no configuration directory can be resolved; the file itself may not exist.
std::optional<std::filesystem::path> SdkSettings::DefaultPath() {
    auto dir = Engine::DataDirectory::ResolveConfig();
    if (!dir) return std::nullopt;
    return *dir / FILE_NAME;
}

SdkSettings SdkSettings::LoadFromCommandLine(const std::optional<std::filesystem::path>& flag) {
    // An explicit file is final: if it cannot be read, its failure is logged and the defaults are
    // used, without trying the default path.
    if (flag) return Load(*flag);
    if (auto path = DefaultPath()) {
        // A missing default file is normal, so it is tested for first and not logged. With the
        // error code, a failing test counts as missing instead of throwing.
        std::error_code ec;
        if (std::filesystem::exists(*path, ec)) return Load(*path);
    }
    return {};
}

// The result holds every visited member, sdkKey and devKey included, so it must not be logged as a
// whole.
nlohmann::ordered_json SdkSettings::ToJson() const {
    Json out = Json::object();
    Writer writer(out);
    // Visit needs mutable members even for writing, so a const object is walked through a copy.
    SdkSettings copy = *this;
    Visit(writer, copy);
    return out;
}

void SdkSettings::ApplyToPlatform() const {
    using Status = Engine::Reachability::Status;
    if (network.reachability == "reachable")
        Engine::Reachability::SetOverride(Status::ReachableViaLocalAreaNetwork);
    else if (network.reachability == "unreachable")
        Engine::Reachability::SetOverride(Status::NotReachable);
    else
        Engine::Reachability::SetOverride(std::nullopt);
}

}  // namespace CorvidTeam::Sdk
