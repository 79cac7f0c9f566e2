/*
 * Keeps local reminders scheduled through the SDK's notification service. Start registers the
 * channels and then sends the open-app reminder, while the lucky-wheel reminder waits for a call
 * to SendNotiLuckyWheel. Both go through Send, which builds the message and uses the status of the
 * stored identifier to choose what to do.
 */
#include "game/rewards/NotificationManager.h"

#include "engine/core/Log.h"
#include "engine/platform/WallClock.h"
#include "game/util/Random.h"
#include "sdk/SdkServices.h"

namespace Kestrel {

using CorvidTeam::Sdk::INotificationService;

namespace {
INotificationService* Service() {
    // The result can be null, and callers then skip their work.
    return CorvidTeam::Sdk::SdkServices::Instance().notifications.get();
}
}  // namespace

void NotificationManager::Start() {
    // Registration comes first, because Android drops a notification posted to a channel that does
    // not exist.
    InitNotiChanel();
    SendNotiOpenApp();
}

void NotificationManager::InitNotiChanel() {
    luckyChanel = {};
    luckyChanel.id = std::string(CHANNEL_LUCKY);
    luckyChanel.name = "Spin Channel";
    luckyChanel.description = "Spin notifications";
    luckyChanel.importance = INotificationService::Importance::Default;
    openAppChanel = {};
    openAppChanel.id = std::string(CHANNEL_OPEN_APP);
    openAppChanel.name = "Open App Channel";
    openAppChanel.description = "Open App notifications";
    openAppChanel.importance = INotificationService::Importance::Default;
    if (INotificationService* service = Service()) {
        service->RegisterChannel(luckyChanel);
        service->RegisterChannel(openAppChanel);
    }
}

bool NotificationManager::MakeNotification(INotificationService::Notification& out) const {
    // Both reminders take their texts from the Spin entry.
    auto it = data.DictDataNoti.find(TypeNoti::Spin);
    // Both lists must hold something, as an index is drawn from each below.
    if (it == data.DictDataNoti.end() || it->second.ListTitles.empty() || it->second.ListContents.empty()) {
        Engine::Log::Warning("Notifications: no Spin texts, no reminder is scheduled");
        return false;
    }
    const DataNoti& texts = it->second;
    // Title and text are drawn separately, so any title can appear with any text.
    out.title = texts.ListTitles[size_t(Random::Range(0, int(texts.ListTitles.size())))];
    out.text = texts.ListContents[size_t(Random::Range(0, int(texts.ListContents.size())))];
    out.smallIcon = "icon_small";
    out.largeIcon = "icon_large";
    out.fireTime = Engine::WallClock::LocalNow().AddHours(24);
    return true;
}

// The identifier is passed by reference so that the one returned for a new reminder is kept for
// the next status check.
void NotificationManager::Send(int& identifier, std::string_view channel) {
    INotificationService* service = Service();
    INotificationService::Notification notification;
    if (!service || !MakeNotification(notification)) return;
    const std::string channelId(channel);
    switch (service->CheckScheduleStatus(identifier)) {
        case INotificationService::Status::Scheduled:
            // A pending reminder is replaced under the same identifier, which moves its time to 24
            // hours from this call instead of adding a second one.
            service->UpdateScheduledNotification(identifier, notification, channelId);
            break;
        case INotificationService::Status::Delivered:
            service->CancelNotification(identifier);
            break;
        case INotificationService::Status::Unknown:
            identifier = service->SendNotification(notification, channelId);
            break;
        case INotificationService::Status::Unavailable:
            break;
    }
}

void NotificationManager::SendNotiOpenApp() {
    Send(identifierOpenApp, CHANNEL_OPEN_APP);
}

void NotificationManager::SendNotiLuckyWheel() {
    Send(identifierSpin, CHANNEL_LUCKY);
}

}  // namespace Kestrel
