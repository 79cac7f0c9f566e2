/*
 * Checks the mediation layer below the facade: how failed interstitial loads are retried, and how
 * clicks and paid impressions are reported. Failures are recorded with their game time, so the
 * waits can be compared as numbers. Tests change the network's settings while it runs to switch
 * between failing and loading, and advance game time to let retries fall due. Reports are read
 * back from the logged records and from the stored revenue sums.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/game/services/ServicesFixture.h"

using namespace ServicesTest;
using AdKind = CorvidTeam::Sdk::IAdNetwork::AdKind;

namespace {

class MediationTest : public ServicesFixture {
protected:
    std::vector<float> failures;  // game time of each failed interstitial load
    void Start() {
        Install();
        StartAds();
        // Subscribed before InitAds starts the first load, or the first failure would be missed
        // and the list of gaps would begin one step too late.
        Network().Interstitial.LoadFailed.Subscribe(
            [this](const std::string&, const auto&) { failures.push_back(Engine::Time::time()); });
        InitAds(false);
    }
    // Gaps between failures, less the frame the stand-in answers in.
    std::vector<int> Delays() {
        // One entry fewer than there are failures: eight failures give seven waits.
        std::vector<int> out;
        for (size_t i = 1; i < failures.size(); ++i)
            out.push_back(int(std::lround(failures[i] - failures[i - 1])));
        return out;
    }
};

// The wait is 2 to the power of the attempt, held at 64: attempt 1 gives 2 s, attempt 6 gives 64
// s, and attempts 7 and 8 stay there.
TEST(MediationRetryTest, DelaysDoubleUpToSixtyFourSeconds) {
    const std::vector<float> expected = {2, 4, 8, 16, 32, 64, 64, 64};
    for (int attempt = 1; attempt <= 8; ++attempt)
        EXPECT_EQ(MediationController::RetryDelay(attempt), expected[attempt - 1]);
}

TEST_F(MediationTest, FailedInterstitialLoadsRetryWithBackOffUntilOneLoads) {
    // Without latency the gap between two failures is the retry wait itself, not wait plus loading
    // time.
    settings.adNetwork.interstitial.loadLatencySeconds = 0;
    settings.adNetwork.interstitial.loadError = "NoFill";
    Start();
    // The seven waits add up to 190 s; the extra second leaves room for the frames in which the
    // answers arrive.
    app.RunSeconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 1);
    ASSERT_GE(failures.size(), 8u);
    // Drops any further failure, so the comparison is with exactly seven waits.
    failures.resize(8);
    EXPECT_EQ(Delays(), (std::vector<int>{2, 4, 8, 16, 32, 64, 64}));
    EXPECT_GE(mediation->interstitialRetryAttempt, 7);

    // A load that succeeds resets the count: the next failure waits 2 s again.
    // The next retry comes at most 64 s of game time later.
    Network().settings().interstitial.loadError.clear();
    app.RunSeconds(64 + 1);
    ASSERT_TRUE(RunUntil([&] { return mediation->IsLoadInterstitial(); }));
    EXPECT_EQ(mediation->interstitialRetryAttempt, 0);
    // Set after one interstitial has loaded: that one can still be shown, and the reload after its
    // dismissal is the load that fails.
    Network().settings().interstitial.loadError = "NoFill";
    // Forgets the old failures, whose distance to the new ones is no retry wait.
    failures.clear();
    ads->ShowInterstitial("inter_out_shop", 1);  // shown, dismissed, reloaded: fails
    // The reload fails at once and its retry 2 s later, which makes two failures. A third would
    // follow 4 s after that, outside this window.
    app.RunSeconds(3);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(Delays(), std::vector<int>{2});
}

TEST_F(MediationTest, AClickResetsTheInterstitialCountAndIsAttributed) {
    autoClose = false;
    Start();
    app.RunSeconds(1);
    ASSERT_TRUE(mediation->IsLoadInterstitial());
    ads->ShowInterstitial("inter_out_shop", 1);
    app.RunFrames(3);
    ASSERT_EQ(sessions.size(), 1u);
    // Set by hand to a value other than 0, so that the reset by the click can be seen.
    mediation->interstitialRetryAttempt = 4;  // loads had been failing
    sessions[0]->Click();
    app.RunFrames(3);
    EXPECT_EQ(mediation->interstitialRetryAttempt, 0);
    bool attributed = false, impression = false;
    for (const auto& r : Records()) {
        // The records hold entries of several services; the click and the impression must be found
        // among those of attribution. A record without a service counts as the empty name and is
        // skipped.
        if (r.value("service", "") != "attribution") continue;
        if (r["name"] == "event_interstitial_ad_clicked")
            attributed = r["params"]["interstitial_ad_clicked"] == "interstitial_ad_clicked";
        if (r["name"] == "event_interstitial_ad_impression") impression = true;
    }
    EXPECT_TRUE(attributed);
    EXPECT_TRUE(impression);
    sessions[0]->Close();
}

TEST_F(MediationTest, PaidImpressionsReachTheRevenueReportWithTheirFormat) {
    Start();
    app.RunSeconds(1);
    ads->ShowInterstitial("inter_out_shop", 1);
    app.RunFrames(5);
    const auto impressions = Events("ad_impression_corvid");
    // The banner pays during start-up, so its impression comes first and the indices below rely on
    // that order.
    ASSERT_EQ(impressions.size(), 2u);  // the banner's, then the interstitial's
    const auto& banner = impressions[0]["params"];
    EXPECT_EQ(banner["ad_format"], "banner");
    EXPECT_EQ(banner["ad_platform"], "mediation");
    EXPECT_EQ(banner["currency"], "USD");
    EXPECT_EQ(banner["country_code"], settings.adNetwork.countryCode);
    EXPECT_EQ(banner["ad_unit_name"], settings.adNetwork.banner.unitId);
    EXPECT_DOUBLE_EQ(banner["value"].get<double>(), settings.adNetwork.banner.revenue);
    const auto& inter = impressions[1]["params"];
    EXPECT_EQ(inter["ad_format"], "interstitial");
    EXPECT_EQ(inter["placement"], "inter_out_shop");
    EXPECT_EQ(inter["ad_source"], settings.adNetwork.networkName);
    // Each format accumulates under its own key.
    EXPECT_FLOAT_EQ(store->GetFloat("revenueAdbanner"), float(settings.adNetwork.banner.revenue));
    EXPECT_FLOAT_EQ(store->GetFloat("revenueAdinterstitial"), float(settings.adNetwork.interstitial.revenue));
}

TEST_F(MediationTest, BannerRefreshesLeaveItUpAndAMissingRewardListenerIsHarmless) {
    settings.adNetwork.bannerRefreshSeconds = 1;
    Start();
    app.RunSeconds(3.5);
    // With a refresh every second, 3.5 s give at least three loads on top of the same visible
    // banner.
    EXPECT_GE(log.Count("Banner ad loaded"), 3);
    auto banner = Network().GetBanner(AdKind::Banner, MediationController::BannerAdUnitId());
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->visible);
    EXPECT_FALSE(mediation->isBannerShowing);
    ads->onGetReward = nullptr;
    // Raised directly, without showing a video. No expectation follows: the test passes if the
    // call returns without an exception or a crash.
    Network().Rewarded.RewardReceived.Invoke(MediationController::RewardedAdUnitId(), {}, {});
}

}  // namespace
