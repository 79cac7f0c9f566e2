#pragma once
// Notifications kept in DATA_DIR/notifications.json (channels, scheduled and delivered ones,
// the next id), so they survive restarts like the phone's. A due notification is shown on the
// desktop through notify-send when that is installed (started with an argument vector, no
// shell), else it is only marked delivered. Due ones are looked for every check interval.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "sdk/core/AsyncScope.h"
#include "sdk/notifications/INotificationService.h"
#include "sdk/settings/SdkSettings.h"

namespace CorvidTeam::Sdk {

class LocalNotificationService final : public INotificationService {
public:
    struct Entry {
        int id = 0;
        std::string channelId;
        Notification notification;
        Engine::DateTime fireTimeUtc;
        Status status = Status::Scheduled;
    };

    LocalNotificationService(SdkSettings::Notifications settings, std::string appName,
                             std::filesystem::path dataDir);

    void RegisterChannel(const Channel& channel) override;
    int SendNotification(const Notification& notification, const std::string& channelId) override;
    void UpdateScheduledNotification(int id, const Notification& notification,
                                     const std::string& channelId) override;
    void CancelNotification(int id) override;
    void CancelAllNotifications() override;
    Status CheckScheduleStatus(int id) const override;

    // Marks (and shows) every scheduled notification whose time has come; returns how many.
    int DeliverDue();
    const std::vector<Entry>& Entries() const { return entries_; }
    const std::map<std::string, Channel>& Channels() const { return channels_; }

    static constexpr const char* FILE_NAME = "notifications.json";
    static constexpr const char* SHOW_PROGRAM = "notify-send";

private:
    void Load();
    void Save() const;
    void ScheduleCheck();
    Entry* Find(int id);

    SdkSettings::Notifications settings_;
    std::string appName_;
    std::filesystem::path file_;
    std::map<std::string, Channel> channels_;
    std::vector<Entry> entries_;
    int nextId_ = 1;
    AsyncScope async_;
};

}  // namespace CorvidTeam::Sdk
