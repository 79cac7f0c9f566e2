#pragma once
// The local-notification service: channels, notifications scheduled for a time, their status,
// updating and cancelling them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

namespace CorvidTeam::Sdk {

class INotificationService {
public:
    enum class Importance : int { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };
    struct Channel {
        std::string id;
        std::string name;
        std::string description;
        Importance importance = Importance::Default;
        bool canBypassDnd = false;
        bool canShowBadge = false;
        bool enableLights = false;
        bool enableVibration = false;
        int lockScreenVisibility = 0;
        std::vector<int64_t> vibrationPattern;
    };
    struct Notification {
        std::string title;
        std::string text;
        std::string smallIcon;
        std::string largeIcon;
        Engine::DateTime fireTime;  // Local (or Unspecified, read as local) or Utc
    };
    enum class Status : int { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };

    virtual ~INotificationService() = default;

    virtual void RegisterChannel(const Channel& channel) = 0;
    // The new notification's id (> 0), or 0 when the channel is not registered.
    virtual int SendNotification(const Notification& notification, const std::string& channelId) = 0;
    virtual void UpdateScheduledNotification(int id, const Notification& notification,
                                             const std::string& channelId) = 0;
    virtual void CancelNotification(int id) = 0;
    virtual void CancelAllNotifications() = 0;
    virtual Status CheckScheduleStatus(int id) const = 0;
};

}  // namespace CorvidTeam::Sdk
