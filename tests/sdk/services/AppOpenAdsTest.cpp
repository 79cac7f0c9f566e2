/*
 * Loads and shows app open ads through LocalAppOpenAds, with a presenter that hands the AdSession
 * to the test instead of displaying it. A test adjusts the settings first, then calls Start, which
 * builds the service from them and waits for it to initialize. Load runs frames until the answer
 * arrives, and after Show the test ends the ad by closing the captured session.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "sdk/ads/CallbackAdPresenter.h"
#include "sdk/appopen/LocalAppOpenAds.h"
#include "tests/sdk/SdkTestSupport.h"

using namespace CorvidTeam::Sdk;

namespace {

class AppOpenAdsTest : public ::testing::Test {
protected:
    void Start() {
        sdk = std::make_unique<LocalAppOpenAds>(settings, presenter);
        bool started = false;
        sdk->Initialize([&] { started = true; });
        // Initialization is answered only after its latency has passed in frames. A failed
        // ASSERT_TRUE leaves this helper only; the calling test goes on.
        app.RunSeconds(settings.initLatencySeconds);
        ASSERT_TRUE(started);
    }
    struct Answer {
        std::shared_ptr<AppOpenAd> ad;
        std::optional<AppOpenAd::AdError> error;
        bool arrived = false;
    };
    Answer Load(const std::string& unit) {
        Answer a;
        // The callback writes to a local variable, so frames have to run here until the answer is
        // in.
        sdk->Load(unit, IAppOpenAds::Orientation::Portrait, [&a](auto ad, auto error) {
            a = {ad, error, true};
        });
        SdkTest::RunUntil(app, [&] { return a.arrived; });
        return a;
    }

    SdkTest::Environment env;
    Engine::Application app;
    SdkSettings::AppOpen settings;
    // Filled by the presenter's callback; null until an ad is presented.
    std::shared_ptr<AdSession> session;
    std::shared_ptr<CallbackAdPresenter> presenter =
        std::make_shared<CallbackAdPresenter>([this](const std::shared_ptr<AdSession>& s) { session = s; });
    // Declared last and so destroyed first, while the presenter and the application still exist.
    std::unique_ptr<LocalAppOpenAds> sdk;
};

TEST_F(AppOpenAdsTest, EachUnitFailsOrFillsByItsOwnSettings) {
    settings.units[0].loadError = "NO_FILL";
    // A fill rate of 0.0 makes the failure certain, not a matter of chance. Unit 1 keeps its
    // defaults and fills.
    settings.units[2].fillRate = 0.0;
    Start();
    const auto first = Load(settings.units[0].unitId);
    ASSERT_TRUE(first.error);
    EXPECT_FALSE(first.ad);
    EXPECT_EQ(first.error->code, int(IAdNetwork::ErrorCode::NoFill));
    EXPECT_NE(first.error->message.find("NO_FILL"), std::string::npos);
    const auto second = Load(settings.units[1].unitId);
    ASSERT_TRUE(second.ad);
    EXPECT_FALSE(second.error);
    EXPECT_EQ(second.ad->adUnitId(), settings.units[1].unitId);
    EXPECT_TRUE(Load(settings.units[2].unitId).error);
    // An unknown unit is still answered through the callback, with its own error code.
    EXPECT_EQ(Load("not-a-unit").error->code, int(IAdNetwork::ErrorCode::InvalidAdUnit));
}

TEST_F(AppOpenAdsTest, ShowingPausesTheGameAndRaisesItsEventsOnce) {
    settings.units[0].revenue = 0.0125;
    Start();
    auto ad = Load(settings.units[0].unitId).ad;
    ASSERT_TRUE(ad);
    std::vector<std::string> events;
    ad->OnAdFullScreenContentOpened.Subscribe([&] { events.push_back("opened"); });
    ad->OnAdImpressionRecorded.Subscribe([&] { events.push_back("impression"); });
    // Revenue is reported in millionths of the currency: 0.0125 * 1000000 = 12500, hence
    // "USD:12500" below.
    ad->OnAdPaid.Subscribe([&](const AppOpenAd::AdValue& v) {
        events.push_back(v.currencyCode + ":" + std::to_string(v.valueMicros));
    });
    ad->OnAdFullScreenContentFailed.Subscribe([&](const AppOpenAd::AdError&) { events.push_back("failed"); });
    ad->OnAdFullScreenContentClosed.Subscribe(
        [&] { events.push_back(app.IsPaused() ? "closed paused" : "closed"); });
    ad->Show();
    app.RunFrame();
    EXPECT_TRUE(app.IsPaused());
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "USD:12500"}));
    ASSERT_TRUE(session);
    EXPECT_EQ(session->kind(), AdSession::Kind::AppOpen);
    // Closing resumes the game at once, before another frame; the closed event is checked after
    // the next one.
    session->Close();
    EXPECT_FALSE(app.IsPaused());
    app.RunFrame();
    EXPECT_EQ(events.back(), "closed");
    ad->Show();  // an ad shows once
    app.RunFrame();
    EXPECT_EQ(events.back(), "failed");
}

TEST_F(AppOpenAdsTest, LoadBeforeTheSdkStartedFails) {
    sdk = std::make_unique<LocalAppOpenAds>(settings, presenter);
    // Initialize was never called on this service, yet the load is answered with an error instead
    // of being left waiting.
    const auto answer = Load(settings.units[0].unitId);
    ASSERT_TRUE(answer.error);
    EXPECT_EQ(answer.error->code, int(IAdNetwork::ErrorCode::NotInitialized));
}

}  // namespace
