/*
 * Checks how the app-open manager walks through its ad units and when it shows what it loaded.
 * Start waits for the service to be initialised; LoadAd then tries the units in order, and
 * numberRequest counts the failures so far. The first advertisement shows as soon as it is loaded,
 * later ones wait for a resume.
 */
#include <gtest/gtest.h>

#include "tests/game/services/ServicesFixture.h"

using namespace ServicesTest;

namespace {

class AppOpenAdManagerTest : public ServicesFixture {
protected:
    // ASSERT_TRUE returns from this helper alone, which is why the helper must be void; the
    // calling test goes on.
    void Start() {
        Install();
        bool started = false;
        SdkServices::Instance().appOpenAds->Initialize([&] { started = true; });
        ASSERT_TRUE(RunUntil([&] { return started; }));
    }
};

TEST_F(AppOpenAdManagerTest, AFailedFirstUnitFallsBackAndTheFirstAdShowsAtOnce) {
    settings.appOpen.units[0].loadError = "NoFill";
    autoClose = false;
    Start();
    AppOpenAdManager* manager = AppOpenAdManager::Instance();
    manager->LoadAd();
    ASSERT_TRUE(RunUntil([&] { return !sessions.empty(); }));
    EXPECT_EQ(sessions[0]->kind(), AdSession::Kind::AppOpen);
    EXPECT_EQ(sessions[0]->adUnitId(), settings.appOpen.units[1].unitId);
    // One failure, so the count is 1 and the session belongs to units[1].
    EXPECT_EQ(manager->numberRequest(), 1);
    EXPECT_TRUE(manager->isShowingAd());
    manager->ShowAdIfAvailable();  // a resume while it is up shows no second one
    app.RunFrames(3);
    EXPECT_EQ(sessions.size(), 1u);
    sessions[0]->Close();
    app.RunFrames(3);
    EXPECT_EQ(manager->numberRequest(), 0);  // the order restarts from the first unit
    EXPECT_FALSE(manager->isShowingAd());
    app.RunSeconds(2);
    EXPECT_EQ(sessions.size(), 1u);  // the next one waits for a resume
}

TEST_F(AppOpenAdManagerTest, ThreeFailuresStopLoading) {
    // By reference, so that the settings change and not a copy.
    for (auto& unit : settings.appOpen.units) unit.loadError = "NoFill";
    Start();
    AppOpenAdManager::Instance()->LoadAd();
    app.RunSeconds(5);
    EXPECT_EQ(AppOpenAdManager::Instance()->numberRequest(), 3);
    EXPECT_FALSE(AppOpenAdManager::Instance()->IsAdAvailable());
    EXPECT_TRUE(sessions.empty());
}

}  // namespace
