// App-open advertisements at a cold start and on returns to the game, and the reminder that every
// start schedules a day ahead.
#include "sdk/ads/AdSession.h"
#include "sdk/appopen/LocalAppOpenAds.h"
#include "sdk/notifications/LocalNotificationService.h"
#include "tests/scenario/rewards/RewardsScenario.h"

namespace RewardsTest {
namespace {

using CorvidTeam::Sdk::AdSession;

class AppOpenScenario : public RewardsScenario {
protected:
    int AppOpenShown() const {
        int n = 0;
        for (const auto& s : presenter->Sessions()) n += s->kind() == AdSession::Kind::AppOpen;
        return n;
    }
    std::shared_ptr<AdSession> LastAppOpen() const {
        for (auto it = presenter->Sessions().rbegin(); it != presenter->Sessions().rend(); ++it)
            if ((*it)->kind() == AdSession::Kind::AppOpen) return *it;
        return nullptr;
    }
    int LoadRequests() const {
        return dynamic_cast<CorvidTeam::Sdk::LocalAppOpenAds&>(*SdkServices::Instance().appOpenAds)
            .LoadRequests();
    }
    // The player switches to another application and back (the window regains its focus).
    void LeaveAndReturn() {
        session->app().SetPaused(true);
        session->RunFrames(2);
        session->app().SetPaused(false);
        session->RunFrames(2);
    }
    AppOpenAdManager& Manager() { return *AppOpenAdManager::Instance(); }
};

TEST_F(AppOpenScenario, FirstUnitFailsTheSecondLoadsAndShowsAtOnce) {
    SdkSettings settings = QuickSettings();
    settings.appOpen.units[0].loadError = "NO_FILL";
    settings.appOpen.closeAfterSeconds = 60;  // stays on screen until the test closes it
    Start(settings, false);
    ASSERT_EQ(AppOpenShown(), 1);
    EXPECT_EQ(LastAppOpen()->adUnitId(), settings.appOpen.units[1].unitId);
    EXPECT_TRUE(Manager().isShowingAd());
    EXPECT_EQ(Manager().numberRequest(), 1);
    EXPECT_EQ(LoadRequests(), 2);

    // A return while it is on screen shows no second one.
    LeaveAndReturn();
    EXPECT_EQ(AppOpenShown(), 1);

    // Dismissed: the unit order starts over from the first id, which fails again.
    LastAppOpen()->Close();
    session->RunSeconds(1.0);
    EXPECT_FALSE(Manager().isShowingAd());
    EXPECT_EQ(LoadRequests(), 4);
    EXPECT_EQ(Manager().numberRequest(), 1);
    EXPECT_TRUE(Manager().IsAdAvailable());
}

TEST_F(AppOpenScenario, AllThreeUnitsFailingShowNothingForTheRun) {
    SdkSettings settings = QuickSettings();
    for (auto& unit : settings.appOpen.units) unit.loadError = "NO_FILL";
    Start(settings);
    EXPECT_EQ(Manager().numberRequest(), 3);
    LeaveAndReturn();
    session->RunSeconds(2.0);
    EXPECT_EQ(AppOpenShown(), 0);
    EXPECT_EQ(LoadRequests(), 3);
}

TEST_F(AppOpenScenario, AReturnFromARewardedVideoShowsNoneTheNextReturnDoes) {
    Start();
    ASSERT_EQ(AppOpenShown(), 1);  // the cold start's
    ASSERT_TRUE(session->RunUntil([&] { return Manager().IsAdAvailable() && !Manager().isShowingAd(); }, 5));

    Hub()->OpenDailyReward();
    session->RunFrames(20);
    ASSERT_TRUE(session->Click("UIDailyReward/Panel/BtnX2"));
    ASSERT_TRUE(UntilGold(1000));
    session->RunSeconds(1.5);  // the video has closed and the game resumed
    EXPECT_EQ(AppOpenShown(), 1);
    EXPECT_TRUE(Manager().IsShowAds);

    LeaveAndReturn();
    EXPECT_EQ(AppOpenShown(), 2);
}

class RemindersScenario : public RewardsScenario {};

TEST_F(RemindersScenario, EveryStartSchedulesAReminderADayLater) {
    const DateTime first(2026, 12, 23, 9, 0, 0, DateTimeKind::Utc);
    const DateTime second(2026, 12, 23, 15, 30, 0, DateTimeKind::Utc);
    Engine::WallClock::SetLocalOffsetMinutes(-300);
    Engine::WallClock::Set(first);
    Start();
    session.reset();
    Engine::WallClock::Set(second);
    Start();  // the same data directory: the first run's reminder is still there

    auto& service =
        dynamic_cast<CorvidTeam::Sdk::LocalNotificationService&>(*SdkServices::Instance().notifications);
    ASSERT_EQ(service.Entries().size(), 2u);
    const DateTime starts[] = {first, second};
    for (size_t i = 0; i < 2; ++i) {
        const auto& entry = service.Entries()[i];
        EXPECT_EQ(entry.status, CorvidTeam::Sdk::INotificationService::Status::Scheduled);
        EXPECT_EQ(entry.channelId, "channel_open_app");
        // A day after its own start (the start-up frames before the manager ran are a few seconds).
        EXPECT_NEAR(entry.fireTimeUtc - starts[i], 86400.0, 10.0);
        EXPECT_FALSE(entry.notification.title.empty());
        EXPECT_FALSE(entry.notification.text.empty());
        EXPECT_EQ(entry.notification.smallIcon, "icon_small");
        EXPECT_EQ(entry.notification.largeIcon, "icon_large");
    }
    EXPECT_EQ(service.Channels().at("channel_lucky").name, "Spin Channel");
    EXPECT_EQ(service.Channels().at("channel_open_app").description, "Open App notifications");
}

}  // namespace
}  // namespace RewardsTest
