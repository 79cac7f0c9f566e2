/*
 * Keeps three sets of texts: defaults, fetched values and active values. Fetch answers from the
 * cache, refuses when throttled, or sends a worker to read the address; the worker's outcome is
 * posted to Finish, which stores it as fetched and answers the waiting callers. Fetched values
 * become visible to GetValue only after Activate copies them to the active set. Apart from the
 * defaults, this state is written to the data file as it changes and read back by the constructor.
 */
#include "sdk/remote/LocalRemoteConfig.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/json/BoundedJson.h"
#include "engine/platform/WallClock.h"
#include "sdk/core/DataFile.h"
#include "sdk/core/HttpClient.h"
#include "sdk/core/IsoTime.h"

namespace CorvidTeam::Sdk {
namespace {
constexpr const char* LOG = "RemoteConfig";
using Json = nlohmann::json;

// The prefix must be given in lower case, since only the text is lowered before comparing.
bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower((unsigned char)text[i]) != prefix[i]) return false;
    return true;
}

const char* StatusName(IRemoteConfig::LastFetchStatus s) {
    switch (s) {
        case IRemoteConfig::LastFetchStatus::Success:
            return "success";
        case IRemoteConfig::LastFetchStatus::Failure:
            return "failure";
        case IRemoteConfig::LastFetchStatus::Pending:
            return "pending";
        case IRemoteConfig::LastFetchStatus::NoFetchYet:
            return "no_fetch_yet";
    }
    return "no_fetch_yet";
}

const char* ReasonName(IRemoteConfig::FetchFailureReason r) {
    switch (r) {
        case IRemoteConfig::FetchFailureReason::Throttled:
            return "throttled";
        case IRemoteConfig::FetchFailureReason::Error:
            return "error";
        case IRemoteConfig::FetchFailureReason::Unknown:
            return "unknown";
    }
    return "unknown";
}

// Anything but an object gives an empty map, and members that are not strings are dropped, so a
// partly wrong file still yields its usable entries.
std::map<std::string, std::string> TextMap(const Json& j) {
    std::map<std::string, std::string> out;
    if (!j.is_object()) return out;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.value().is_string()) out[it.key()] = it.value().get<std::string>();
    return out;
}

std::optional<Engine::DateTime> TimeOf(const Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return IsoTime::Parse(it->get<std::string>());
}
}  // namespace

LocalRemoteConfig::LocalRemoteConfig(SdkSettings::RemoteConfig settings, std::filesystem::path dataDir)
    : settings_(std::move(settings)), file_(std::move(dataDir) / FILE_NAME) {
    Load();
}

std::optional<std::map<std::string, std::string>> LocalRemoteConfig::ParseValues(const std::string& body,
                                                                                 std::string* error) {
    // Values that are not strings are kept as their JSON text, which is written by recursion:
    // the bounded reader keeps that recursion shallow.
    std::string why;
    const std::optional<Json> parsed = Engine::BoundedJson::Parse<Json>(body, why);
    if (!parsed || !parsed->is_object()) {
        if (error) *error = parsed ? "the answer is not a JSON object" : "the answer is " + why;
        return std::nullopt;
    }
    const Json& root = *parsed;
    std::map<std::string, std::string> out;
    for (auto it = root.begin(); it != root.end(); ++it) {
        const Json& v = it.value();
        // Strings are taken without their JSON quotes, which dump would add. Other values become
        // text that the typed getters can read: 5 gives "5" and true gives "true".
        out[it.key()] = v.is_string() ? v.get<std::string>() : v.dump();
    }
    return out;
}

// Runs on the worker thread. Being static, it works only on its arguments and returns failures in
// the outcome, leaving the members to the main thread.
LocalRemoteConfig::Outcome LocalRemoteConfig::Retrieve(const std::string& address, double timeoutSeconds,
                                                       const std::atomic<bool>& cancelled) {
    Outcome out;
    std::string body;
    if (address.empty()) {
        out.error = "no remote configuration address is set";
        return out;
    }
    if (StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://")) {
        const auto response = HttpClient::Get(address, timeoutSeconds, &cancelled);
        if (!response.Ok()) {
            out.error = response.error;
            return out;
        }
        body = response.body;
    } else {
        std::string path = address;
        if (StartsWithNoCase(path, "file://"))
            path = path.substr(7);
        else if (path.find("://") != std::string::npos) {
            out.error = "the address is neither http(s) nor a file path";
            return out;
        }
        auto text = DataFile::Read(path);
        if (!text) {
            out.error = "cannot read " + path;
            return out;
        }
        body = *text;
    }
    auto values = ParseValues(body, &out.error);
    if (!values) {
        out.error = address + ": " + out.error;
        return out;
    }
    out.ok = true;
    out.values = std::move(*values);
    return out;
}

void LocalRemoteConfig::SetDefaults(const std::map<std::string, std::string>& defaults,
                                    std::function<void()> onDone) {
    // Replaces the whole set of defaults rather than merging, and does so at once: GetValue sees
    // them before onDone is called.
    defaults_ = defaults;
    async_.After(0, [onDone = std::move(onDone)] {
        if (onDone) onDone();
    });
}

void LocalRemoteConfig::Answer(const FetchResult& result) {
    // The list is emptied before the callbacks run, so one that calls Fetch again is treated as a
    // new request and does not grow the list being walked.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& fn : waiting)
        if (fn) fn(result);
}

// Tries in order: join a running fetch, answer from the cache, refuse by throttle, go to the
// network. A cached answer therefore uses up none of the throttle allowance, and a caller who
// joins gets the running fetch's result whatever expiration it passed.
void LocalRemoteConfig::Fetch(double cacheExpirationSeconds, std::function<void(const FetchResult&)> onDone) {
    // A fetch already on its way answers every caller that asks meanwhile.
    if (!waiting_.empty()) {
        waiting_.push_back(std::move(onDone));
        return;
    }
    const Engine::DateTime now = Engine::WallClock::UtcNow();
    auto answerLater = [this](std::function<void(const FetchResult&)> fn, FetchResult result) {
        async_.After(0, [fn = std::move(fn), result] {
            if (fn) fn(result);
        });
    };
    if (hasFetched_ && info_.fetchTime.Ticks() > 0) {
        const double age = now - info_.fetchTime;
        // With an expiration of 43200 seconds, values 3600 seconds old are answered from the
        // cache. A negative age means the clock was set back, so the values are fetched anew; an
        // expiration of 0 also forces that.
        if (age >= 0 && age < cacheExpirationSeconds) {
            info_.lastFetchStatus = LastFetchStatus::Success;
            return answerLater(std::move(onDone), FetchResult{TaskStatus::Completed, "", true});
        }
    }
    // The oldest fetch is at the front, so dropping from there leaves just those inside the
    // window. With a window of 3600 seconds and a limit of 5, a sixth fetch is refused until the
    // oldest of the five is 3600 seconds old.
    while (!recentFetches_.empty() && now - recentFetches_.front() >= settings_.throttleWindowSeconds)
        recentFetches_.pop_front();
    if (int(recentFetches_.size()) >= settings_.throttleMaxFetches) {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Throttled;
        // The oldest fetch leaves the window first, so this is the earliest moment at which the
        // count can drop.
        info_.throttledEndTime = recentFetches_.front().AddSeconds(settings_.throttleWindowSeconds);
        Save();
        return answerLater(std::move(onDone), FetchResult{TaskStatus::Failed, "throttled", false});
    }
    // Counted before the outcome is known, so failed fetches use up the allowance too. The Save
    // below puts this on disk before the worker starts, and the count survives a run that ends
    // midway.
    recentFetches_.push_back(now);
    ++networkFetches_;
    info_.lastFetchStatus = LastFetchStatus::Pending;
    Save();
    // A non-empty list is what marks a fetch as in flight, so even an empty callback is stored.
    waiting_.push_back(std::move(onDone));
    // Copied here because the main thread may change the settings through settings() while the
    // worker runs.
    const std::string address = settings_.address;
    const std::string forced = settings_.fetchError;
    const double timeout = settings_.timeoutSeconds;
    auto post = async_.Poster();
    workers_.Run([this, address, forced, timeout, post](const std::atomic<bool>& cancelled) {
        // A configured error skips the retrieval but takes the same path back through Finish, so
        // callers see it like a real failure.
        Outcome outcome = forced.empty() ? Retrieve(address, timeout, cancelled) : Outcome{false, forced, {}};
        // Runs on the main thread, and only while this object (its async scope) is alive.
        post([this, outcome = std::move(outcome)] { Finish(outcome); });
    });
}

// A failure leaves the fetched values and their fetch time as they were, so an earlier success can
// still be activated or answer from the cache. In both cases the state is saved before the callers
// are answered, since a callback may start another fetch.
void LocalRemoteConfig::Finish(const Outcome& outcome) {
    if (outcome.ok) {
        fetched_ = outcome.values;
        hasFetched_ = true;
        activationPending_ = true;
        info_.lastFetchStatus = LastFetchStatus::Success;
        info_.fetchTime = Engine::WallClock::UtcNow();
        Save();
        Answer(FetchResult{TaskStatus::Completed, "", false});
    } else {
        Engine::Log::Warningf(LOG, "fetch failed: {}", outcome.error);
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Error;
        Save();
        Answer(FetchResult{TaskStatus::Failed, outcome.error, false});
    }
}

void LocalRemoteConfig::Activate(std::function<void(bool activated)> onDone) {
    async_.After(0, [this, onDone = std::move(onDone)] {
        bool activated = false;
        // Tested when the task runs, not when Activate is called, so a fetch that finishes in
        // between is included. A second call without a new fetch answers false.
        if (activationPending_) {
            active_ = fetched_;
            activationPending_ = false;
            activated = true;
            Save();
        }
        if (onDone) onDone(activated);
    });
}

std::vector<std::string> LocalRemoteConfig::Keys() const {
    // The set sorts the keys and merges one that is both a default and active.
    std::set<std::string> keys;
    for (const auto& [k, v] : defaults_) keys.insert(k);
    for (const auto& [k, v] : active_) keys.insert(k);
    return {keys.begin(), keys.end()};
}

// An active value hides the default of the same key even when its text is empty. The Static source
// tells an unknown key from a held empty text.
IRemoteConfig::ConfigValue LocalRemoteConfig::GetValue(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::Remote};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::Default};
    return {"", ValueSource::Static};
}

const std::string* LocalRemoteConfig::FindValue(std::string_view key) const {
    // Searches in the same order as GetValue. The maps are walked because their find takes a
    // std::string, which would have to be built from the view.
    for (const auto* values : {&active_, &defaults_})
        for (const auto& [k, v] : *values)
            if (k == key) return &v;
    return nullptr;
}

void LocalRemoteConfig::Load() {
    auto text = DataFile::Read(file_);
    // No readable file leaves the initial state without a warning, as on a first run.
    if (!text) return;
    std::string error;
    std::optional<Json> parsed = Engine::BoundedJson::Parse<Json>(*text, error);
    if (parsed && !parsed->is_object()) error = "not a JSON object";
    if (!parsed || !parsed->is_object()) {
        Engine::Log::Warningf(LOG, "{} is damaged ({}); starting without stored values", file_.string(),
                              error);
        return;
    }
    const Json& root = *parsed;
    active_ = TextMap(root.value("active", Json::object()));
    fetched_ = TextMap(root.value("fetched", Json::object()));
    activationPending_ = root.value("activationPending", false) == true;
    // Save writes the fetch time only after a successful fetch, so its presence also restores
    // hasFetched_, which the cache test in Fetch needs.
    if (auto t = TimeOf(root, "fetchTime")) {
        info_.fetchTime = *t;
        hasFetched_ = true;
    }
    const std::string status = root.value("lastFetchStatus", std::string());
    // A fetch that was on its way when the last run ended never finished.
    if (status == "success")
        info_.lastFetchStatus = LastFetchStatus::Success;
    else if (status == "failure" || status == "pending")
        info_.lastFetchStatus = LastFetchStatus::Failure;
    const std::string reason = root.value("lastFetchFailureReason", std::string());
    if (reason == "throttled")
        info_.lastFetchFailureReason = FetchFailureReason::Throttled;
    else if (reason == "error")
        info_.lastFetchFailureReason = FetchFailureReason::Error;
    if (auto t = TimeOf(root, "throttledEndTime")) info_.throttledEndTime = *t;
    // The file keeps the order oldest first, which the throttle relies on. Times that cannot be
    // parsed are skipped, and expired ones are dropped by the next Fetch that reaches the
    // throttle.
    if (auto it = root.find("recentFetches"); it != root.end() && it->is_array())
        for (const auto& e : *it)
            if (e.is_string())
                if (auto t = IsoTime::Parse(e.get<std::string>())) recentFetches_.push_back(*t);
}

// The defaults are not written, so they must be set again in each run.
void LocalRemoteConfig::Save() const {
    nlohmann::ordered_json root;
    root["active"] = active_;
    root["fetched"] = fetched_;
    root["activationPending"] = activationPending_;
    if (hasFetched_) root["fetchTime"] = IsoTime::Format(info_.fetchTime);
    root["lastFetchStatus"] = StatusName(info_.lastFetchStatus);
    root["lastFetchFailureReason"] = ReasonName(info_.lastFetchFailureReason);
    // Zero ticks means no fetch has been throttled yet, so the time is left out.
    if (info_.throttledEndTime.Ticks() > 0)
        root["throttledEndTime"] = IsoTime::Format(info_.throttledEndTime);
    auto list = nlohmann::ordered_json::array();
    for (const auto& t : recentFetches_) list.push_back(IsoTime::Format(t));
    root["recentFetches"] = list;
    // The replace handler writes a substitute character for invalid UTF-8, where the default
    // handler would throw and the state would not be saved.
    DataFile::WriteAtomic(file_, root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace CorvidTeam::Sdk
