/*
 * Installs a complete local service set as the shared instance and takes a banner and an
 * interstitial through it, from initialization to closing. The handlers are subscribed before
 * Initialize because loading starts from the Initialized event. From there running frames moves
 * everything on, and the set is uninstalled at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "sdk/SdkServices.h"
#include "sdk/analytics/EventFile.h"
#include "tests/sdk/SdkTestSupport.h"

using namespace CorvidTeam::Sdk;
using Kind = IAdNetwork::AdKind;

namespace {

// The set made from default settings runs headless: the network starts, the banner shows, an
// interstitial is shown and closed by itself, and the report lands in analytics.jsonl.
TEST(SdkServicesTest, DefaultSetRunsHeadless) {
    SdkTest::Environment env;
    SdkTest::TempDir dir;
    Engine::Application app;
    SdkSettings settings;
    // Fixed here so that the result does not depend on the network of the machine running the
    // test.
    settings.network.reachability = "reachable";
    SdkServices::Install(SdkServices::CreateLocal(settings, dir.path()));
    auto& services = SdkServices::Instance();
    IAdNetwork& ads = *services.ads;
    const auto& units = services.settings.adNetwork;

    int hidden = 0;
    ads.Initialized.Subscribe([&](const IAdNetwork::Configuration&) {
        ads.LoadAd(Kind::Interstitial, units.interstitial.unitId);
        ads.CreateBanner(Kind::Banner, units.banner.unitId, IAdNetwork::BannerPosition::BottomCenter);
        ads.ShowBanner(Kind::Banner, units.banner.unitId);
    });
    ads.Interstitial.Hidden.Subscribe([&](auto&, auto&) { ++hidden; });
    ads.SetUserId(services.attribution->GetAttributionId());
    ads.SetSdkKey(units.sdkKey);
    ads.Initialize();
    // Has to cover both the start of the network and the interstitial's load, which begins only
    // once the start is reported.
    app.RunSeconds(2);
    ASSERT_TRUE(ads.IsAdReady(Kind::Interstitial, units.interstitial.unitId));
    EXPECT_TRUE(ads.GetBanner(Kind::Banner, units.banner.unitId)->visible);
    services.analytics->LogEvent("event_show_inter", {{"show_inter", "inter_home_pause_game"}});
    ads.ShowAd(Kind::Interstitial, units.interstitial.unitId, "inter_home_pause_game");
    app.RunSeconds(2);
    // Exactly one: the ad closes without any call from the test and reports it once.
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(app.IsPaused());
    const auto lines = EventFile::ReadAll(dir.path() / EventFile::FILE_NAME);
    // Only the explicit LogEvent call wrote a line; loading and showing the ads added none.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["params"]["show_inter"], "inter_home_pause_game");
    // Comes last because `services`, `ads` and `units` all refer into the installed set.
    SdkServices::Uninstall();
}

}  // namespace
