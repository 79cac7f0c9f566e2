#pragma once
// Registers the game's two notification channels and, at every start, schedules a reminder a day
// ahead through the local-notification service, with a title and a text drawn from the
// authored lists.
#include <string_view>

#include "game/content/DataNotification.h"
#include "game/util/Singleton.h"
#include "sdk/notifications/INotificationService.h"

namespace Kestrel {

class NotificationManager final : public Singleton<NotificationManager> {
public:
    static constexpr std::string_view CHANNEL_LUCKY = "channel_lucky";
    static constexpr std::string_view CHANNEL_OPEN_APP = "channel_open_app";

    int identifierSpin = 0;
    int identifierOpenApp = 0;
    CorvidTeam::Sdk::INotificationService::Channel luckyChanel;
    CorvidTeam::Sdk::INotificationService::Channel openAppChanel;
    DataNotification data;

    void InitNotiChanel();
    void SendNotiOpenApp();
    void SendNotiLuckyWheel();

protected:
    void Start() override;

private:
    // Schedules, moves or clears the reminder of `identifier` on `channel`.
    void Send(int& identifier, std::string_view channel);
    bool MakeNotification(CorvidTeam::Sdk::INotificationService::Notification& out) const;
};

}  // namespace Kestrel
