/*
 * Takes LocalAdNetwork through starting, loading, showing and closing ads, counting frames to
 * check the timing of its events. Frames advance game time by a sixtieth of a second, so a latency
 * in seconds turns into an exact frame number. A presenter decides how long a shown ad stays up:
 * the headless one closes by itself, while a CallbackAdPresenter hands the AdSession to the test.
 * A full-screen ad pauses the Application from its display until it closes. The usual order is to
 * adjust the settings, call Start, subscribe, load, run the latency and then show.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "sdk/ads/CallbackAdPresenter.h"
#include "sdk/ads/HeadlessAdPresenter.h"
#include "sdk/ads/LocalAdNetwork.h"
#include "tests/sdk/SdkTestSupport.h"

using namespace CorvidTeam::Sdk;
using Kind = IAdNetwork::AdKind;
using Code = IAdNetwork::ErrorCode;

namespace {
// Notes the frame of each pause change, so the length of a pause can be measured as the difference
// of two frame numbers.
class PauseRecorder : public Engine::Behaviour {
public:
    std::vector<std::pair<bool, int64_t>> calls;  // (paused, frame)
protected:
    void OnApplicationPause(bool paused) override { calls.push_back({paused, Engine::Time::frameCount()}); }
};

class AdNetworkTest : public ::testing::Test {
protected:
    // Builds a network from the current settings, so tests change those first. A second call
    // replaces the previous network, and handlers have to be subscribed again on the new one.
    void Start(std::shared_ptr<IAdPresenter> presenter = nullptr) {
        if (!presenter) presenter = headless;
        ads = std::make_unique<LocalAdNetwork>(settings, presenter);
        ads->SetSdkKey("test-key");
        ads->SetUserId("user-1");
        ads->Initialize();
        // Runs just the configured latency; the network has to be up by the last of these frames.
        app.RunSeconds(settings.initLatencySeconds);
        ASSERT_TRUE(ads->IsInitialized());
    }
    // Frames from now until `pred` holds (at most `limit`), or -1.
    int FramesUntil(const std::function<bool()>& pred, int limit = 2000) {
        // The frame runs before the check, so the result is the number of frames it took: an event
        // on the very next frame gives 1.
        for (int i = 1; i <= limit; ++i) {
            app.RunFrame();
            if (pred()) return i;
        }
        // No expected frame count is negative, so a time-out cannot pass for a match.
        return -1;
    }

    SdkTest::Environment env;
    Engine::Application app;
    SdkSettings::AdNetwork settings;
    std::shared_ptr<HeadlessAdPresenter> headless = std::make_shared<HeadlessAdPresenter>();
    // Declared last and so destroyed first, while the Application and the presenter it works with
    // still exist.
    std::unique_ptr<LocalAdNetwork> ads;
};

TEST_F(AdNetworkTest, StartsAfterItsLatencyWithTheCountryCode) {
    settings.countryCode = "DE";
    // Built by hand instead of through Start, because the handler has to be subscribed before the
    // network comes up.
    LocalAdNetwork network(settings, headless);
    std::vector<std::string> countries;
    network.Initialized.Subscribe(
        [&](const IAdNetwork::Configuration& c) { countries.push_back(c.countryCode); });
    network.SetSdkKey("k");
    network.Initialize();
    network.Initialize();  // a second start changes nothing
    app.RunFrames(29);
    EXPECT_TRUE(countries.empty());
    app.RunFrame();  // 0.5 s at 60 frames a second
    EXPECT_EQ(countries, std::vector<std::string>{"DE"});
    // Time enough for a second start, had the repeated Initialize queued one.
    app.RunSeconds(2);
    EXPECT_EQ(countries.size(), 1u);
}

TEST_F(AdNetworkTest, WithoutAKeyItNeverStarts) {
    LocalAdNetwork network(settings, headless);
    network.Initialize();
    // Four times the 0.5 second latency, so the network is not merely late.
    app.RunSeconds(2);
    EXPECT_FALSE(network.IsInitialized());
}

TEST_F(AdNetworkTest, LoadAnswersExactlyAfterTheUnitLatency) {
    settings.interstitial.loadLatencySeconds = 1.0;
    Start();
    int loaded = 0;
    ads->Interstitial.Loaded.Subscribe([&](const std::string& unit, const IAdNetwork::AdInfo& info) {
        EXPECT_EQ(unit, settings.interstitial.unitId);
        EXPECT_EQ(info.adUnitIdentifier, unit);
        ++loaded;
    });
    ads->LoadAd(Kind::Interstitial, settings.interstitial.unitId);
    ads->LoadAd(Kind::Interstitial, settings.interstitial.unitId);  // already loading: ignored
    // 1.0 second at 60 frames a second: the answer is due on the 60th frame, neither before nor
    // after.
    EXPECT_EQ(FramesUntil([&] { return loaded > 0; }), 60);
    EXPECT_TRUE(ads->IsAdReady(Kind::Interstitial, settings.interstitial.unitId));
    // Leaves room for a second answer; the load that was ignored must not produce one later.
    app.RunSeconds(2);
    EXPECT_EQ(loaded, 1);
}

TEST_F(AdNetworkTest, LoadFailuresCarryTheirCode) {
    struct Case {
        const char* name;
        std::function<void(SdkSettings::AdNetwork&)> setUp;
        bool unreachable;
        std::string unit;  // empty: the configured one
        Code expected;
    };
    // A forced error is given by name. One that is not recognised still fails the load, as
    // InternalError, instead of being passed over.
    const std::vector<Case> cases = {
        {"no fill", [](auto& s) { s.rewarded.fillRate = 0.0; }, false, "", Code::NoFill},
        {"forced", [](auto& s) { s.rewarded.loadError = "TIMEOUT"; }, false, "", Code::Timeout},
        {"forced unknown name", [](auto& s) { s.rewarded.loadError = "BOGUS"; }, false, "",
         Code::InternalError},
        {"offline", [](auto&) {}, true, "", Code::NoNetwork},
        {"unknown unit", [](auto&) {}, false, "ffffffffffffffff", Code::InvalidAdUnit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the defaults, so that one case's forced error or fill rate does not leak into
        // the next.
        settings = {};
        c.setUp(settings);
        Start();
        // Set after Start, so the network comes up online and only the load meets the missing
        // connection.
        Engine::Reachability::SetOverride(c.unreachable
                                              ? Engine::Reachability::Status::NotReachable
                                              : Engine::Reachability::Status::ReachableViaLocalAreaNetwork);
        std::vector<Code> codes;
        ads->Rewarded.LoadFailed.Subscribe(
            [&](const std::string&, const IAdNetwork::ErrorInfo& e) { codes.push_back(e.code); });
        const std::string unit = c.unit.empty() ? settings.rewarded.unitId : c.unit;
        ads->LoadAd(Kind::Rewarded, unit);
        app.RunSeconds(1.5);
        // One failure and no more: the network does not retry by itself, the caller has to load
        // again.
        EXPECT_EQ(codes, std::vector<Code>{c.expected});
        EXPECT_FALSE(ads->IsAdReady(Kind::Rewarded, unit));
        // A failed unit can be loaded again.
        ads->LoadAd(Kind::Rewarded, unit);
        app.RunSeconds(1.5);
        EXPECT_EQ(codes.size(), 2u);
        Engine::Reachability::SetOverride(Engine::Reachability::Status::ReachableViaLocalAreaNetwork);
    }
}

TEST_F(AdNetworkTest, FillRateIsRepeatableForASeed) {
    settings.interstitial.fillRate = 0.5;
    settings.interstitial.loadLatencySeconds = 0.0;
    // Each run starts a new network from the same settings, so the draws begin again from the same
    // seed.
    auto run = [&] {
        Start();
        std::string pattern;
        ads->Interstitial.Loaded.Subscribe([&](auto&, auto&) { pattern += 'L'; });
        ads->Interstitial.LoadFailed.Subscribe([&](auto&, auto&) { pattern += 'F'; });
        for (int i = 0; i < 40; ++i) {
            ads->LoadAd(Kind::Interstitial, settings.interstitial.unitId);
            // With no load latency two frames are enough for the answer to arrive.
            app.RunFrames(2);
            // A filled ad has to be shown before the next load can make a new draw. After a
            // failure there is nothing to use up.
            if (ads->IsAdReady(Kind::Interstitial, settings.interstitial.unitId)) {
                ads->ShowAd(Kind::Interstitial, settings.interstitial.unitId, "p");
                // A little more than the second for which the headless presenter keeps an ad up,
                // so it is closed before the loop goes on.
                app.RunSeconds(1.2);
            }
        }
        return pattern;
    };
    const std::string first = run();
    EXPECT_EQ(first, run());
    const auto fills = std::count(first.begin(), first.end(), 'L');
    // Of 40 draws at one half about 20 should fill, with a standard deviation near 3.2. The bounds
    // lie 12 away on either side, so they catch a rate that is ignored without asking for an exact
    // count.
    EXPECT_GT(fills, 8);
    EXPECT_LT(fills, 32);
}

TEST_F(AdNetworkTest, ShownInterstitialPausesTheApplicationUntilItCloses) {
    Start();
    auto* recorder = Engine::GameObject::Create("pause")->AddComponent<PauseRecorder>();
    const std::string unit = settings.interstitial.unitId;
    std::vector<std::string> events;
    IAdNetwork::AdInfo paid;
    ads->Interstitial.Displayed.Subscribe([&](auto&, auto&) { events.push_back("displayed"); });
    ads->Interstitial.RevenuePaid.Subscribe([&](auto&, const IAdNetwork::AdInfo& info) {
        events.push_back("revenue");
        paid = info;
    });
    // Records the pause state at the moment of the event: by the time Hidden is raised the
    // Application must be running again, so a handler can carry on with the game.
    ads->Interstitial.Hidden.Subscribe(
        [&](auto&, auto&) { events.push_back(app.IsPaused() ? "hidden while paused" : "hidden"); });
    ads->LoadAd(Kind::Interstitial, unit);
    app.RunSeconds(1.0);
    ads->ShowAd(Kind::Interstitial, unit, "inter_out_shop");
    EXPECT_FALSE(app.IsPaused()) << "the show answers later, not inside the call";
    app.RunFrame();
    EXPECT_TRUE(app.IsPaused());
    EXPECT_TRUE(ads->IsShowingAd());
    // The ad is spent as soon as it is shown; another load is needed before the next show.
    EXPECT_FALSE(ads->IsAdReady(Kind::Interstitial, unit));
    // Revenue is reported when the ad is displayed, after the Displayed event, and does not wait
    // for the close.
    EXPECT_EQ(events, (std::vector<std::string>{"displayed", "revenue"}));
    EXPECT_EQ(paid.placement, "inter_out_shop");
    EXPECT_EQ(paid.networkName, settings.networkName);
    EXPECT_EQ(paid.adUnitIdentifier, unit);
    // The revenue comes from the unit's settings, and the placement above is the one passed to
    // ShowAd.
    EXPECT_DOUBLE_EQ(paid.revenue, settings.interstitial.revenue);

    app.RunSeconds(1.0);  // the headless presenter closes after 1 s
    app.RunFrame();
    EXPECT_FALSE(app.IsPaused());
    EXPECT_FALSE(ads->IsShowingAd());
    EXPECT_EQ(events.back(), "hidden");
    ASSERT_EQ(recorder->calls.size(), 2u);
    EXPECT_TRUE(recorder->calls[0].first);
    EXPECT_FALSE(recorder->calls[1].first);
    // Paused for exactly the presenter's one second, 60 frames.
    EXPECT_EQ(recorder->calls[1].second - recorder->calls[0].second, 60);
}

TEST_F(AdNetworkTest, RewardComesAfterTheCountdownAndOnlyThen) {
    settings.rewardedCountdownSeconds = 5.0;
    std::shared_ptr<AdSession> session;
    // This presenter only passes the session on, so the ad stays up until the test calls Close().
    Start(std::make_shared<CallbackAdPresenter>([&](const std::shared_ptr<AdSession>& s) { session = s; }));
    const std::string unit = settings.rewarded.unitId;
    int rewards = 0, hidden = 0;
    // Adds up the amounts instead of counting events, so the later check for 1 covers the size of
    // the reward as well.
    ads->Rewarded.RewardReceived.Subscribe(
        [&](auto&, const IAdNetwork::Reward& r, auto&) { rewards += r.amount; });
    ads->Rewarded.Hidden.Subscribe([&](auto&, auto&) { ++hidden; });

    // Closed early: the reward is given up.
    ads->LoadAd(Kind::Rewarded, unit);
    app.RunSeconds(1.0);
    ads->ShowAd(Kind::Rewarded, unit, "reward_x3_end_game_win");
    app.RunFrame();
    ASSERT_TRUE(session);
    // True from the start, as it tells the kind of ad; RewardEarned, checked further down, turns
    // true only when the countdown is over.
    EXPECT_TRUE(session->IsRewarded());
    app.RunSeconds(4.0);
    // 5 seconds less the 4 that have run. The time is a sum of many frame steps, hence the
    // tolerance.
    EXPECT_NEAR(session->SecondsUntilReward(), 1.0, 1e-6);
    session->Close();
    // Goes on to 7 seconds after the show, past the 5 second mark, where a countdown left running
    // after the close would pay out.
    app.RunSeconds(3.0);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(app.IsPaused());

    // Watched to the end: rewarded exactly at 5 s, then closed.
    session.reset();
    ads->LoadAd(Kind::Rewarded, unit);
    app.RunSeconds(1.0);
    ads->ShowAd(Kind::Rewarded, unit, "reward_x3_end_game_win");
    app.RunFrame();
    ASSERT_TRUE(session);
    // 5 seconds are 300 frames: nothing may come in the first 299, and the reward is due on the
    // next one.
    app.RunFrames(299);
    EXPECT_EQ(rewards, 0);
    app.RunFrame();
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(session->RewardEarned());
    // Earning the reward does not close the ad; the game stays paused until the session is closed.
    EXPECT_TRUE(app.IsPaused());
    session->Close();
    app.RunFrame();
    EXPECT_EQ(hidden, 2);
    // Closing after the reward must not pay it a second time.
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdNetworkTest, HeadlessPresenterKeepsTheRewardUnlessToldToGiveItUp) {
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        // The presenter is shared by both rounds and keeps its options, so the flag is set anew
        // before each start.
        headless->options().keepReward = keep;
        Start();
        int rewards = 0;
        ads->Rewarded.RewardReceived.Subscribe([&](auto&, auto&, auto&) { ++rewards; });
        ads->LoadAd(Kind::Rewarded, settings.rewarded.unitId);
        app.RunSeconds(1.0);
        ads->ShowAd(Kind::Rewarded, settings.rewarded.unitId, "p");
        // Long enough for the ad to have closed in both rounds, so a missing reward means it was
        // given up and not that it is still to come.
        app.RunSeconds(8.0);
        EXPECT_FALSE(ads->IsShowingAd());
        EXPECT_EQ(rewards, keep ? 1 : 0);
    }
}

TEST_F(AdNetworkTest, ShowFailuresAreReportedAsEvents) {
    settings.rewarded.displayError = "DISPLAY_FAILED";
    Start();
    std::vector<std::pair<std::string, Code>> failures;
    auto record = [&](const char* kind) {
        // The tag is captured by value because `kind` is a parameter that is gone once record
        // returns, while the list outlives the handlers' use in this test.
        return [&failures, kind](auto&, const IAdNetwork::ErrorInfo& e, auto&) {
            failures.push_back({kind, e.code});
        };
    };
    ads->Interstitial.DisplayFailed.Subscribe(record("inter"));
    ads->Rewarded.DisplayFailed.Subscribe(record("rewarded"));
    ads->ShowAd(Kind::Interstitial, settings.interstitial.unitId, "p");  // not loaded
    ads->LoadAd(Kind::Rewarded, settings.rewarded.unitId);
    app.RunSeconds(1.0);
    ads->ShowAd(Kind::Rewarded, settings.rewarded.unitId, "p");  // forced failure spends the ad
    app.RunFrame();
    // The failed show has used up the loaded ad, and the game was not paused for it.
    EXPECT_FALSE(ads->IsAdReady(Kind::Rewarded, settings.rewarded.unitId));
    EXPECT_FALSE(app.IsPaused());
    const std::vector<std::pair<std::string, Code>> expected = {{"inter", Code::AdNotReady},
                                                                {"rewarded", Code::DisplayFailed}};
    // Compared as a list, so it also fixes the order of the events and that each failed show
    // reports once.
    EXPECT_EQ(failures, expected);
}

TEST_F(AdNetworkTest, BannerShowsAtTheBottomAndRefreshes) {
    settings.bannerRefreshSeconds = 30;
    Start();
    const std::string unit = settings.banner.unitId;
    int loaded = 0, paid = 0;
    ads->Banner.Loaded.Subscribe([&](auto&, auto&) { ++loaded; });
    ads->Banner.RevenuePaid.Subscribe([&](auto&, const IAdNetwork::AdInfo& info) {
        EXPECT_EQ(info.format, "BANNER");
        ++paid;
    });
    ads->CreateBanner(Kind::Banner, unit, IAdNetwork::BannerPosition::BottomCenter);
    ads->SetBannerBackgroundColor(Kind::Banner, unit, Engine::Color(0, 0, 0, 0));
    ads->ShowBanner(Kind::Banner, unit);
    app.RunSeconds(1.0);
    // One frame beyond the load latency, which also keeps the later checks clear of the exact
    // second on which a refresh is answered.
    app.RunFrame();
    auto view = ads->GetBanner(Kind::Banner, unit);
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->visible && view->loaded);
    EXPECT_EQ(view->position, IAdNetwork::BannerPosition::BottomCenter);
    EXPECT_EQ(view->background.a, 0.0f);
    EXPECT_EQ(loaded, 1);
    // A banner pays on each load while it is shown, not once for its whole life: the count keeps
    // step with `loaded` here and after the refreshes.
    EXPECT_EQ(paid, 1);
    app.RunSeconds(62.0);  // refreshed 30 s after each load, answered 1 s later: at 32 and 63 s
    EXPECT_EQ(loaded, 3);
    EXPECT_EQ(paid, 3);
    EXPECT_TRUE(ads->GetBanner(Kind::Banner, unit)->visible);
    // The presenter is told of banner changes as well, so what it last heard must agree with the
    // view the network returns.
    EXPECT_GE(headless->BannerChangeCount(), 3);
    ASSERT_TRUE(headless->LastBannerChange());
    EXPECT_TRUE(headless->LastBannerChange()->visible);

    // The medium rectangle with no unit id is created and never loads.
    int mrecFailed = 0;
    ads->MRec.LoadFailed.Subscribe([&](auto&, const IAdNetwork::ErrorInfo& e) {
        EXPECT_EQ(e.code, Code::InvalidAdUnit);
        ++mrecFailed;
    });
    ads->CreateBanner(Kind::MRec, "", IAdNetwork::BannerPosition::BottomCenter);
    // More than two refresh periods of 30 seconds: the failed load is reported once and is not
    // tried again on the refresh timer.
    app.RunSeconds(70);
    EXPECT_EQ(mrecFailed, 1);
    EXPECT_FALSE(ads->GetBanner(Kind::MRec, "")->visible);
}

TEST_F(AdNetworkTest, AnAdStillUpWhenTheNetworkGoesAwayResumesTheGame) {
    // The handler ignores the session and nobody closes it, so the ad is still up when the network
    // is destroyed.
    Start(std::make_shared<CallbackAdPresenter>([](const std::shared_ptr<AdSession>&) {}));
    ads->LoadAd(Kind::Interstitial, settings.interstitial.unitId);
    app.RunSeconds(1.0);
    ads->ShowAd(Kind::Interstitial, settings.interstitial.unitId, "p");
    app.RunFrame();
    ASSERT_TRUE(app.IsPaused());
    // Destroying the network has to lift the pause it caused, since no Hidden event or close will
    // follow to do it.
    ads.reset();
    EXPECT_FALSE(app.IsPaused());
    // Further frames give anything still scheduled by the destroyed network the chance to run and
    // show itself.
    app.RunSeconds(1.0);
}

}  // namespace
