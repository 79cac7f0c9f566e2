/*
 * Schedules, updates, delivers and cancels local notifications, opening further services over the
 * same directory to see what was stored. A channel has to be registered before a notification can
 * be sent to it. Delivery needs two things: the wall clock past the fire time, and frames run
 * afterwards so that the service notices.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/platform/WallClock.h"
#include "sdk/notifications/LocalNotificationService.h"
#include "tests/sdk/SdkTestSupport.h"

using namespace CorvidTeam::Sdk;
using Status = INotificationService::Status;

namespace {

// Fields not set here keep the defaults of Channel.
INotificationService::Channel Chan(const std::string& id, const std::string& name,
                                   const std::string& description) {
    INotificationService::Channel c;
    c.id = id;
    c.name = name;
    c.description = description;
    return c;
}

class NotificationsTest : public ::testing::Test {
protected:
    // Each call builds a new service over the same directory, so it starts from what the earlier
    // ones saved, even while one of them is still alive.
    std::unique_ptr<LocalNotificationService> Open() {
        SdkSettings::Notifications settings;
        settings.useNotifySend = false;
        return std::make_unique<LocalNotificationService>(settings, "Kestrel", dir.path());
    }
    // The hours count from the wall clock at the moment of the call, so the same number gives a
    // later fire time once a test has moved the clock.
    static INotificationService::Notification Reminder(const std::string& title, double hours) {
        return {title, "Come back and sing", "icon_small", "icon_large",
                Engine::WallClock::LocalNow().AddHours(hours)};
    }

    SdkTest::Environment env;
    SdkTest::TempDir dir;
    Engine::Application app;
};

TEST_F(NotificationsTest, ScheduledNotificationsSurviveARestart) {
    int first = 0, second = 0;
    {
        auto service = Open();
        service->RegisterChannel(Chan("channel_lucky", "Spin Channel", "Spin notifications"));
        service->RegisterChannel(Chan("channel_open_app", "Open App Channel", "Open App notifications"));
        first = service->SendNotification(Reminder("Spin!", 24), "channel_open_app");
        // An unregistered channel is refused with 0, which is therefore no valid id. Nothing is
        // stored for it either: the next run finds two entries, not three.
        EXPECT_EQ(service->SendNotification(Reminder("x", 24), "channel_missing"), 0);
    }
    {
        auto service = Open();
        // This service never saw the first notification being sent; it knows it from the file
        // alone.
        EXPECT_EQ(service->CheckScheduleStatus(first), Status::Scheduled);
        EXPECT_EQ(service->Channels().size(), 2u);
        EXPECT_EQ(service->Channels().at("channel_open_app").name, "Open App Channel");
        second = service->SendNotification(Reminder("Again", 24), "channel_open_app");
        EXPECT_GT(second, first) << "ids are not reused across runs";
        ASSERT_EQ(service->Entries().size(), 2u);
        EXPECT_EQ(service->Entries()[0].notification.largeIcon, "icon_large");
        // The fire time was given as local time, while the entry holds it in UTC: 24 hours after
        // Noon().
        EXPECT_EQ(service->Entries()[0].fireTimeUtc, SdkTest::Noon().AddHours(24));
    }
}

TEST_F(NotificationsTest, DueNotificationsAreDeliveredOnTheFrameLoop) {
    auto service = Open();
    service->RegisterChannel(Chan("channel_open_app", "Open App Channel", "Open App notifications"));
    const int soon = service->SendNotification(Reminder("soon", 1), "channel_open_app");
    const int later = service->SendNotification(Reminder("later", 24), "channel_open_app");
    // Frames alone deliver nothing, as "soon" is still an hour away on the wall clock.
    app.RunSeconds(2);
    EXPECT_EQ(service->CheckScheduleStatus(soon), Status::Scheduled);
    // Two hours on, "soon" (due after 1) has passed and "later" (due after 24) has not. The frames
    // that follow give the service time to look for due entries.
    Engine::WallClock::Set(SdkTest::Noon().AddHours(2));
    app.RunSeconds(1.1);
    EXPECT_EQ(service->CheckScheduleStatus(soon), Status::Delivered);
    EXPECT_EQ(service->CheckScheduleStatus(later), Status::Scheduled);
    // A delivered one is not rescheduled by an update; a scheduled one moves.
    service->UpdateScheduledNotification(soon, Reminder("moved", 30), "channel_open_app");
    service->UpdateScheduledNotification(later, Reminder("moved", 30), "channel_open_app");
    // The first service is still open here, so the new title reached the file with the update
    // itself and not when the service was destroyed. Entries keep the order of sending: "soon" at
    // 0, "later" at 1.
    EXPECT_EQ(Open()->Entries()[1].notification.title, "moved");
    EXPECT_EQ(Open()->Entries()[0].notification.title, "soon");
    EXPECT_EQ(Open()->CheckScheduleStatus(soon), Status::Delivered);

    service->CancelAllNotifications();
    // A cancelled id is forgotten, in memory and in the file, and so reads as Unknown, like an id
    // that was never given out.
    EXPECT_EQ(service->CheckScheduleStatus(later), Status::Unknown);
    EXPECT_EQ(Open()->CheckScheduleStatus(later), Status::Unknown);
}

TEST_F(NotificationsTest, ADamagedFileCountsAsEmpty) {
    // The remaining members of a complete notification, so that the id alone can be the reason the
    // entry is dropped.
    const std::string entry = R"("channel": "c", "title": "t", "fireTime": "2030-01-01T00:00:00Z")";
    // Numbers no int holds were once turned into ints anyway (undefined behaviour), and the
    // largest id made the next one overflow.
    for (const std::string& text : std::vector<std::string>{
             R"({"notifications": [{"id": "x"}]})", R"({"nextId": 1e300})", R"({"nextId": 2147483647})",
             R"({"notifications": [{"id": 2147483647, )" + entry + "}]}",
             R"({"channels": [{"id": "c", "importance": 1e300}]})",
             R"({"channels": [{"id": "c", "vibrationPattern": [100, 1e300]}]})"}) {
        SCOPED_TRACE(text);
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before the service reads it.
        std::ofstream(dir.path() / LocalNotificationService::FILE_NAME) << text;
        auto service = Open();
        EXPECT_TRUE(service->Entries().empty());
        service->RegisterChannel(Chan("c", "C", "c"));
        // The id is 1 for each text: no damaged or oversized number carries over into the counter,
        // which starts afresh.
        EXPECT_EQ(service->SendNotification(Reminder("t", 1), "c"), 1);
        service->CancelAllNotifications();
    }
}

}  // namespace
