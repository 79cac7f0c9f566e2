/*
 * Drives the advertisement facade from start-up to reward and checks what the player, the game and
 * the event log get. A test sets fill rates or display errors first, calls Start, asks for an
 * advertisement through KestrelAdManager or the facade itself, and then advances the app by frames
 * or seconds so that callbacks can arrive. Results are read from the fixture's sessions, its
 * logged events, the dialog text and the rewards collected here. With autoClose off an
 * advertisement stays up until the test closes it, which lets a test look at the state in between.
 */
#include <gtest/gtest.h>

#include "engine/platform/Reachability.h"
#include "game/services/AnalyticPlacements.h"
#include "game/services/KestrelAdManager.h"
#include "game/services/SdkManager.h"
#include "tests/game/services/ServicesFixture.h"

using namespace ServicesTest;
using CorvidTeam::Sdk::Services::Ads::AdEnums;
using Kestrel::KestrelAdManager;
using Kestrel::Constant::AnalyticPlacements;

namespace {

const std::string WIN = std::string(AnalyticPlacements::REWARD_X3_END_GAME_WIN);

class AdFacadeTest : public ServicesFixture {
protected:
    // Services on, the facade started, every unit given time to load.
    void Start() {
        // Settings a test wants to change are written before this call, so that the first loads
        // already meet them.
        Install();
        StartServices();
        StartAds();
        InitAds();
    }
    // Values passed to the reward callback, in order; the size tells how often it ran.
    std::vector<int> rewards;
    // The callback holds the fixture's address, so it must not be called after the test has ended.
    std::function<void(int)> Collect() {
        return [this](int v) { rewards.push_back(v); };
    }
    // Event names starting with "Monetize", in logging order, so tests can compare the whole
    // sequence. rfind with position 0 looks at the start of the name and nowhere else.
    std::vector<std::string> Monetize() {
        std::vector<std::string> out;
        for (const auto& n : EventNames())
            if (n.rfind("Monetize", 0) == 0) out.push_back(n);
        return out;
    }
};

// Start-up is checked from several sides: the registry slot, the network, the banner's look, the
// loaded units and the first revenue event.
TEST_F(AdFacadeTest, StartsTheNetworkRegistersItselfAndPutsTheBannerUp) {
    Start();
    EXPECT_EQ(CorvidTeam::Sdk::Services::Manager::SdkManager::Instance()->AdsManager(), ads);
    EXPECT_TRUE(Network().IsInitialized());
    EXPECT_FALSE(Network().userId().empty());  // the attribution id
    auto banner = Network().GetBanner(CorvidTeam::Sdk::IAdNetwork::AdKind::Banner,
                                      MediationController::BannerAdUnitId());
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->visible);
    EXPECT_EQ(banner->position, CorvidTeam::Sdk::IAdNetwork::BannerPosition::BottomCenter);
    EXPECT_EQ(banner->background.a, 0.0f);
    EXPECT_TRUE(mediation->IsLoadInterstitial());
    EXPECT_TRUE(mediation->IsLoadRewardedAd());
    // Kinds without their flag are never made.
    EXPECT_FALSE(
        Network().GetBanner(CorvidTeam::Sdk::IAdNetwork::AdKind::MRec, MediationController::MRecAdUnitId()));
    EXPECT_FALSE(mediation->IsRewardedInterstitialAdReady());
    // The banner's revenue reached the revenue report.
    EXPECT_EQ(Events("ad_impression_corvid").at(0)["params"]["ad_format"], "banner");
    // A second facade object gives way to the first.
    Engine::Ref<Engine::GameObject> second(Engine::GameObject::Create("Ads2"));
    // The raw pointer would dangle once the object is destroyed; the Ref turns false instead. The
    // check waits a frame for that to happen.
    second->AddComponent<AdManager>();
    app.RunFrame();
    EXPECT_FALSE(second);
    EXPECT_EQ(AdManager::Instance(), ads);
}

// One interstitial is followed from the request to the reload. Its placement has to appear on the
// session, as a parameter of the general event and as an event name of its own.
TEST_F(AdFacadeTest, InterstitialShowsUnderItsPlacementAndReloads) {
    Start();
    KestrelAdManager::ShowInterstitial(AnalyticPlacements::INTER_HOME_END_GAME_LOSE);
    EXPECT_FALSE(AppOpenAdManager::Instance()->IsShowAds);  // the resume from it shows no app-open ad
    app.RunFrames(3);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0]->placement(), "inter_home_end_game_lose");
    auto shown = Events("event_show_inter");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["params"]["show_inter"], "inter_home_end_game_lose");
    const auto names = EventNames();
    // The size check above guarantees that the event is found, so at + 1 is at most the end. The
    // event named after the placement must come directly behind the general one.
    auto at = std::find(names.begin(), names.end(), "event_show_inter");
    ASSERT_NE(at + 1, names.end());
    EXPECT_EQ(*(at + 1), "inter_home_end_game_lose");
    app.RunSeconds(0.5);
    EXPECT_TRUE(mediation->IsLoadInterstitial());  // reloaded after the dismissal
    EXPECT_TRUE(rewards.empty());
}

// With a fill rate of 0 no interstitial gets loaded, so the request is answered with false and
// opens no session.
TEST_F(AdFacadeTest, InterstitialWithNothingLoadedLogsNothingAndAsksForOne) {
    settings.adNetwork.interstitial.fillRate = 0;
    Start();
    // Counted after Start, because starting logs events of its own, such as the banner's revenue.
    const auto before = EventNames().size();
    EXPECT_FALSE(ads->ShowInterstitial("inter_out_shop", static_cast<int>(AdEnums::ShowType::INTERSTITIAL)));
    app.RunFrames(3);
    EXPECT_TRUE(sessions.empty());
    EXPECT_EQ(EventNames().size(), before);
}

// The request returns its status at once, while the reward comes later: none after 1 s, one after
// 3 s, and still one after 6 s, when the next video is loaded again.
TEST_F(AdFacadeTest, RewardedVideoGrantsOnceWithOneAfterItsReward) {
    Start();
    EXPECT_EQ(KestrelAdManager::ShowAdsReward(Collect(), WIN, true), RewardAdStatus::ShowVideoReward);
    app.RunSeconds(1.0);
    EXPECT_TRUE(rewards.empty());  // not before its countdown
    app.RunSeconds(2.0);
    // A single entry of 1 checks both the number of calls and the value handed over.
    EXPECT_EQ(rewards, std::vector<int>{1});
    const auto watched = Events("event_watch_video");
    ASSERT_EQ(watched.size(), 1u);
    EXPECT_EQ(watched[0]["params"]["watch_video"], WIN);
    EXPECT_EQ(Events(WIN).size(), 1u);
    EXPECT_TRUE(Monetize().empty());
    app.RunSeconds(3.0);
    EXPECT_EQ(rewards.size(), 1u);
    EXPECT_TRUE(mediation->IsLoadRewardedAd());
}

// The video is closed after three frames, well before its countdown ends. The 4 s that follow are
// longer than the 3 s in which a watched video pays in the test above, so a late grant would be
// seen.
TEST_F(AdFacadeTest, GivingUpARewardedVideoGrantsNothing) {
    autoClose = false;
    Start();
    KestrelAdManager::ShowAdsReward(Collect(), WIN, true);
    app.RunFrames(3);
    ASSERT_EQ(sessions.size(), 1u);
    sessions[0]->Close();
    app.RunSeconds(4.0);
    EXPECT_TRUE(rewards.empty());
    EXPECT_TRUE(Events("event_watch_video").empty());
}

// Without a video the facade shows an interstitial in its place and keeps the reward pending until
// that is dismissed. It is logged as a shown interstitial under the reward's placement, not as a
// watched video.
TEST_F(AdFacadeTest, InterstitialInPlaceOfAMissingVideoGrantsOnDismissal) {
    settings.adNetwork.rewarded.fillRate = 0;
    autoClose = false;
    Start();
    EXPECT_EQ(KestrelAdManager::ShowAdsReward(Collect(), WIN, true), RewardAdStatus::ShowInterstitialReward);
    EXPECT_EQ(Monetize(), std::vector<std::string>{"Monetize_no_reward"});
    // Logged by the request itself: no frame has run yet.
    EXPECT_EQ(Events("event_show_inter").at(0)["params"]["show_inter"], WIN);
    app.RunFrames(3);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0]->kind(), AdSession::Kind::Interstitial);
    EXPECT_TRUE(rewards.empty());  // not while it is up
    sessions[0]->Close();
    app.RunFrames(3);
    EXPECT_EQ(rewards, std::vector<int>{1});
    EXPECT_TRUE(Events("event_watch_video").empty());
    // A later interstitial of its own grants nothing more.
    app.RunSeconds(1.0);
    // The second before this gives the next interstitial time to load. If the pending reward were
    // not cleared when paid, closing this one would pay it again.
    KestrelAdManager::ShowInterstitial("inter_out_shop");
    app.RunFrames(3);
    ASSERT_EQ(sessions.size(), 2u);
    sessions[1]->Close();
    app.RunFrames(3);
    EXPECT_EQ(rewards.size(), 1u);
}

// The status still promises an interstitial, since the failure is known some frames later. The
// reward must be dropped then, or the dismissal of some later interstitial would pay it.
TEST_F(AdFacadeTest, InterstitialThatFailsToDisplayDropsThePendingReward) {
    settings.adNetwork.rewarded.fillRate = 0;
    settings.adNetwork.interstitial.displayError = "DisplayFailed";
    Start();
    EXPECT_EQ(KestrelAdManager::ShowAdsReward(Collect(), WIN, true), RewardAdStatus::ShowInterstitialReward);
    app.RunFrames(3);
    EXPECT_FALSE(ads->HasPendingInterstitialReward());
    app.RunSeconds(1.0);
    EXPECT_TRUE(rewards.empty());
}

// Video and interstitial are both missing, so the player gets a message instead. The three events
// are compared in order: no video, no interstitial, then the two together.
TEST_F(AdFacadeTest, NothingToShowTellsThePlayerNoVideo) {
    settings.adNetwork.rewarded.fillRate = 0;
    settings.adNetwork.interstitial.fillRate = 0;
    Start();
    EXPECT_EQ(KestrelAdManager::ShowAdsReward(Collect(), WIN, true),
              RewardAdStatus::NoVideoNoInterstitialReward);
    EXPECT_EQ(Dialog(), "No Video!");
    EXPECT_EQ(Monetize(), (std::vector<std::string>{"Monetize_no_reward", "Monetize_no_interstitial",
                                                    "Monetize_no_reward_no_interstitial"}));
    app.RunSeconds(3.0);
    EXPECT_TRUE(sessions.empty());
    EXPECT_TRUE(rewards.empty());
}

TEST_F(AdFacadeTest, NoNetworkTellsThePlayerNoInternet) {
    Start();
    // Switched after Start, so the units have had time to load and the answer comes from the
    // missing connection, not from missing advertisements.
    Engine::Reachability::SetOverride(Engine::Reachability::Status::NotReachable);
    EXPECT_EQ(KestrelAdManager::ShowAdsReward(Collect(), WIN, true), RewardAdStatus::NoInternet);
    EXPECT_EQ(Dialog(), "No Internet!");
    EXPECT_EQ(Monetize(),
              (std::vector<std::string>{"Monetize_reward_no_internet", "Monetize_interstitial_no_internet"}));
    app.RunSeconds(3.0);
    EXPECT_TRUE(sessions.empty());
    EXPECT_TRUE(rewards.empty());
}

// The last argument turns the Monetize events on or off and nothing else: statuses and messages
// match those of the two tests above.
TEST_F(AdFacadeTest, WithoutAutoLogTheStatusesAndMessagesStayButNoMonetizeEvents) {
    settings.adNetwork.rewarded.fillRate = 0;
    settings.adNetwork.interstitial.fillRate = 0;
    Start();
    EXPECT_EQ(KestrelAdManager::ShowAdsReward(Collect(), WIN, false),
              RewardAdStatus::NoVideoNoInterstitialReward);
    EXPECT_EQ(Dialog(), "No Video!");
    // Closes the first message, so the next check reads the one belonging to the second request.
    Kestrel::UI::PopupDialogCanvas::Instance()->Hide();
    Engine::Reachability::SetOverride(Engine::Reachability::Status::NotReachable);
    EXPECT_EQ(KestrelAdManager::ShowAdsReward(Collect(), WIN, false), RewardAdStatus::NoInternet);
    EXPECT_EQ(Dialog(), "No Internet!");
    EXPECT_TRUE(Monetize().empty());
}

// Needs the facade alone, so services and network are not started. The NO_AD kind shows nothing
// but returns true and calls the closed listener before returning, so a caller waiting for the
// dismissal goes on.
TEST_F(AdFacadeTest, ListenerSlotsAndTheNoAdKind) {
    Install();
    StartAds();
    int closed = 0;
    EXPECT_TRUE(ads->ShowInterstitial(
        "x", static_cast<int>(AdEnums::ShowType::NO_AD), nullptr, [&] { ++closed; }, nullptr, nullptr));
    EXPECT_EQ(closed, 1);
    // Each registration replaces all four, with nothing too.
    ads->RegisterInterstitialListener(nullptr, nullptr, nullptr, nullptr);
    // The short form uses the registered listeners. They were just replaced with null, so the
    // count stays at 1.
    EXPECT_TRUE(ads->ShowInterstitial("x", static_cast<int>(AdEnums::ShowType::NO_AD)));
    EXPECT_EQ(closed, 1);
    // Kinds that ShowInterstitial does not handle are refused with false.
    EXPECT_FALSE(ads->ShowInterstitial("x", static_cast<int>(AdEnums::ShowType::BANNER)));
    EXPECT_FALSE(ads->ShowInterstitial("x", static_cast<int>(AdEnums::ShowType::INTERSTITIAL_REWARD)));
    EXPECT_FALSE(ads->HideInterstitial(1));
    // These calls throw instead of returning a made-up result, so a caller cannot take them for
    // working.
    EXPECT_THROW(ads->OnBack(), std::logic_error);
    EXPECT_THROW(ads->LoadInterstitial(1, false), std::logic_error);
    EXPECT_THROW(ads->GetBannerWidth(), std::logic_error);
    EXPECT_TRUE(ads->ShowBanner(1));
}

}  // namespace
