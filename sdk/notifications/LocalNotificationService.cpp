/*
 * Keeps channels and notifications in memory, mirrors them to one JSON file and shows the due ones
 * through a helper program. The constructor loads the file and starts a repeating timer; each tick
 * delivers what is due and drops old delivered entries. A change to the state is followed by Save,
 * which rewrites the whole file, so a restart goes on from the last saved state. An entry goes
 * from scheduled to delivered and later disappears, and from then on its status is Unknown.
 */
#include "sdk/notifications/LocalNotificationService.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/json/BoundedJson.h"
#include "engine/platform/WallClock.h"
#include "sdk/core/ChildProcess.h"
#include "sdk/core/DataFile.h"
#include "sdk/core/IsoTime.h"

namespace CorvidTeam::Sdk {
namespace {
constexpr const char* LOG = "Notifications";
using Json = nlohmann::ordered_json;
// Delivered notifications are kept this long so their status can still be asked.
constexpr double KEEP_DELIVERED_SECONDS = 7 * 86400.0;

// Ids stay far below the largest int, so the next one never overflows.
constexpr int64_t MOST_ID = std::numeric_limits<int>::max() / 2;

// The whole number under `key` (or `fallback` when absent) from `least` to `most`. A fraction or a
// number no int holds (1e300 turned into an int is undefined) makes the file damaged.
int64_t WholeNumber(const Json& object, const char* key, int64_t fallback, int64_t least, int64_t most) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (it->is_number_integer()) {
        // A large unsigned value is compared before it is turned into a signed one:
        // 18446744073709551615 would otherwise read as -1, which lockScreenVisibility accepts.
        const bool fits = it->is_number_unsigned()
                              ? it->get<uint64_t>() <= uint64_t(most)
                              : it->get<int64_t>() >= least && it->get<int64_t>() <= most;
        if (fits) return it->get<int64_t>();
    }
    throw std::invalid_argument(std::string(key) + " is not a whole number in range");
}

// A time not marked Utc is read as local. The result is marked Utc, so converting it again changes
// nothing.
Engine::DateTime ToUtc(const Engine::DateTime& t) {
    return t.Kind() == Engine::DateTimeKind::Utc
               ? t
               : Engine::WallClock::ToUtc(t).WithKind(Engine::DateTimeKind::Utc);
}
}  // namespace

LocalNotificationService::LocalNotificationService(SdkSettings::Notifications settings, std::string appName,
                                                   std::filesystem::path dataDir)
    : settings_(std::move(settings)), appName_(std::move(appName)), file_(std::move(dataDir) / FILE_NAME) {
    // The saved entries must be in place before the first check. That check comes from the timer,
    // so nothing is delivered inside the constructor.
    Load();
    ScheduleCheck();
}

void LocalNotificationService::ScheduleCheck() {
    // A timer fires once, so each check sets up the next after its own work and two never overlap.
    // Capturing this is sound because async_ drops its pending timers when it is destroyed with
    // the service.
    async_.After(settings_.checkIntervalSeconds, [this] {
        DeliverDue();
        ScheduleCheck();
    });
}

// The pointer leads into entries_, so use it before entries are added or removed.
LocalNotificationService::Entry* LocalNotificationService::Find(int id) {
    for (auto& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

void LocalNotificationService::RegisterChannel(const Channel& channel) {
    if (channel.id.empty()) {
        Engine::Log::Warningf(LOG, "a channel without an id was not registered");
        return;
    }
    // Registering an id again replaces the earlier channel.
    channels_[channel.id] = channel;
    Save();
}

int LocalNotificationService::SendNotification(const Notification& notification,
                                               const std::string& channelId) {
    if (!channels_.count(channelId)) {
        Engine::Log::Warningf(LOG, "channel \"{}\" is not registered; the notification was dropped",
                              channelId);
        return 0;
    }
    Entry e;
    // The counter is saved along with the entry, so an id is not given out again after a restart,
    // even if its notification was cancelled: with nextId_ at 5 this one gets 5 and the file
    // stores 6.
    e.id = nextId_++;
    e.channelId = channelId;
    e.notification = notification;
    e.fireTimeUtc = ToUtc(notification.fireTime);
    entries_.push_back(e);
    Save();
    return e.id;
}

void LocalNotificationService::UpdateScheduledNotification(int id, const Notification& notification,
                                                           const std::string& channelId) {
    Entry* e = Find(id);
    // A delivered or unknown notification, or an unregistered channel, leaves everything as it
    // was, without a log line.
    if (!e || e->status != Status::Scheduled || !channels_.count(channelId)) return;
    e->channelId = channelId;
    e->notification = notification;
    e->fireTimeUtc = ToUtc(notification.fireTime);
    Save();
}

void LocalNotificationService::CancelNotification(int id) {
    const size_t before = entries_.size();
    // This removes delivered entries too. The size comparison avoids a file write when the id was
    // not found.
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    if (entries_.size() != before) Save();
}

void LocalNotificationService::CancelAllNotifications() {
    // Delivered entries stay, so their status can still be asked.
    std::erase_if(entries_, [](const Entry& e) { return e.status == Status::Scheduled; });
    Save();
}

INotificationService::Status LocalNotificationService::CheckScheduleStatus(int id) const {
    for (const auto& e : entries_)
        if (e.id == id) return e.status;
    return Status::Unknown;
}

int LocalNotificationService::DeliverDue() {
    // The time is read once, so all entries in this pass are judged against the same moment.
    const Engine::DateTime now = Engine::WallClock::UtcNow();
    int delivered = 0;
    // The program is looked up only when something is due: the check runs every second, in
    // battles too, and must cost nothing then.
    std::optional<bool> show;
    for (auto& e : entries_) {
        // Entries that fell due while the program was not running are still scheduled after
        // loading and are delivered by the first check.
        if (e.status != Status::Scheduled || e.fireTimeUtc > now) continue;
        // The status changes before the helper starts, and also when showing is switched off or
        // fails, so a notification is tried once and not at every check.
        e.status = Status::Delivered;
        ++delivered;
        // The first due entry decides this for the whole pass; PATH is not searched when the
        // setting is off.
        if (!show) show = settings_.useNotifySend && ChildProcess::InPath(SHOW_PROGRAM);
        // "--" ends the options, so a title that starts with '-' is still only a title.
        if (*show && !ChildProcess::Spawn({SHOW_PROGRAM, "--app-name=" + appName_, "--", e.notification.title,
                                           e.notification.text}))
            Engine::Log::Warningf(LOG, "could not start {}", SHOW_PROGRAM);
    }
    const size_t before = entries_.size();
    std::erase_if(entries_, [&](const Entry& e) {
        // The age counts from the fire time, not from delivery. An entry loaded 8 days late
        // (691,200 s against the limit of 604,800 s) is delivered and removed in the same pass.
        return e.status == Status::Delivered && now - e.fireTimeUtc > KEEP_DELIVERED_SECONDS;
    });
    // A pass that changed nothing writes no file.
    if (delivered > 0 || entries_.size() != before) Save();
    return delivered;
}

void LocalNotificationService::Load() {
    auto text = DataFile::Read(file_);
    // No file is the normal first start and is not logged.
    if (!text) return;
    std::string error;
    std::optional<Json> parsed = Engine::BoundedJson::Parse<Json>(*text, error);
    // Valid JSON of another kind, such as a list, gives no parser error, so the log needs its own
    // reason.
    if (parsed && !parsed->is_object()) error = "not a JSON object";
    if (!parsed || !parsed->is_object()) {
        Engine::Log::Warningf(LOG, "{} is damaged ({}); starting with no notifications", file_.string(),
                              error);
        return;
    }
    const Json& root = *parsed;
    // A missing channel id, a wrong type or a number WholeNumber refuses throws, and the handler
    // below then discards everything read so far.
    try {
        nextId_ = int(WholeNumber(root, "nextId", 1, 1, MOST_ID));
        for (const auto& c : root.value("channels", Json::array())) {
            Channel ch;
            ch.id = c.at("id").get<std::string>();
            ch.name = c.value("name", "");
            ch.description = c.value("description", "");
            ch.importance = Importance(WholeNumber(c, "importance", 3, 0, 4));
            ch.canBypassDnd = c.value("canBypassDnd", false);
            ch.canShowBadge = c.value("canShowBadge", false);
            ch.enableLights = c.value("enableLights", false);
            ch.enableVibration = c.value("enableVibration", false);
            ch.lockScreenVisibility = int(WholeNumber(c, "lockScreenVisibility", 0, -1, 1));
            for (const auto& step : c.value("vibrationPattern", Json::array())) {
                // An unsigned value above the int64_t maximum would turn negative in the
                // conversion below, so it counts as damage.
                if (!step.is_number_integer() ||
                    (step.is_number_unsigned() &&
                     step.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())))
                    throw std::invalid_argument("vibrationPattern holds something other than milliseconds");
                ch.vibrationPattern.push_back(step.get<int64_t>());
            }
            channels_[ch.id] = ch;
        }
        for (const auto& n : root.value("notifications", Json::array())) {
            Entry e;
            // Checked first because WholeNumber would quietly give a missing id the fallback 0.
            if (!n.contains("id")) throw std::invalid_argument("a notification has no id");
            e.id = int(WholeNumber(n, "id", 0, 0, MOST_ID));
            e.channelId = n.value("channel", "");
            e.notification.title = n.value("title", "");
            e.notification.text = n.value("text", "");
            e.notification.smallIcon = n.value("smallIcon", "");
            e.notification.largeIcon = n.value("largeIcon", "");
            auto fire = IsoTime::Parse(n.value("fireTime", ""));
            // A missing time arrives as empty text, which Parse refuses as well. Just this entry
            // is skipped; the rest still load.
            if (!fire) continue;  // a damaged entry counts as absent
            e.fireTimeUtc = *fire;
            // The file stores the UTC time alone, so after a restart the notification carries that
            // instead of the local time it was sent with.
            e.notification.fireTime = *fire;
            e.status = n.value("status", "") == "delivered" ? Status::Delivered : Status::Scheduled;
            // Keeps new ids above the loaded ones: a stored counter of 3 with an entry of id 7
            // gives 8.
            nextId_ = std::max(nextId_, e.id + 1);
            entries_.push_back(e);
        }
    } catch (const std::exception& ex) {
        Engine::Log::Warningf(LOG, "{} is damaged ({}); starting with no notifications", file_.string(),
                              ex.what());
        // Channels and entries read before the error go too, so the service never runs on half a
        // file. The damaged file stays on disk until the next Save replaces it.
        channels_.clear();
        entries_.clear();
        nextId_ = 1;
    }
}

// Writes the keys that Load reads, so a field added to one must be added to the other. The ordered
// JSON type keeps them in the order written here.
void LocalNotificationService::Save() const {
    Json root;
    root["nextId"] = nextId_;
    Json channels = Json::array();
    for (const auto& [id, c] : channels_)
        channels.push_back({{"id", c.id},
                            {"name", c.name},
                            {"description", c.description},
                            {"importance", int(c.importance)},
                            {"canBypassDnd", c.canBypassDnd},
                            {"canShowBadge", c.canShowBadge},
                            {"enableLights", c.enableLights},
                            {"enableVibration", c.enableVibration},
                            {"lockScreenVisibility", c.lockScreenVisibility},
                            {"vibrationPattern", c.vibrationPattern}});
    root["channels"] = channels;
    Json list = Json::array();
    for (const auto& e : entries_)
        list.push_back({{"id", e.id},
                        {"channel", e.channelId},
                        {"title", e.notification.title},
                        {"text", e.notification.text},
                        {"smallIcon", e.notification.smallIcon},
                        {"largeIcon", e.notification.largeIcon},
                        {"fireTime", IsoTime::Format(e.fireTimeUtc)},
                        {"status", e.status == Status::Delivered ? "delivered" : "scheduled"}});
    root["notifications"] = list;
    // With the replace handler, bytes that are not valid UTF-8 in a title or name become a
    // replacement character; the default handler would throw. A failed write is logged by DataFile
    // and the state in memory stays as it is.
    DataFile::WriteAtomic(file_, root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace CorvidTeam::Sdk
