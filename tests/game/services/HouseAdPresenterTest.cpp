/*
 * Plays the overlay advertisements through the real user interface: a request to the advertisement
 * manager makes the presenter build an overlay, and the test finds its close button by name and
 * clicks it. Pausing is read from the app, which has to stay paused while an overlay is up and
 * resume when the last one is closed. Rewards depend on whether the click comes before or after
 * the countdown. Frames are run after each request and click, since their effects are not expected
 * at once.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/services/HouseAdPresenter.h"
#include "game/services/KestrelAdManager.h"
#include "sdk/appopen/AppOpenAd.h"
#include "tests/game/services/ServicesFixture.h"

using namespace ServicesTest;

namespace {

class HouseAdPresenterTest : public ServicesFixture {
protected:
    // Shared with the service layer; the fixture keeps its own pointer to look at the overlay and
    // the banner.
    std::shared_ptr<Kestrel::HouseAdPresenter> presenter = std::make_shared<Kestrel::HouseAdPresenter>();
    void Start() {
        Install();
        // Set before services and advertisements start, so the start-up banner already goes to
        // this presenter.
        SdkServices::Instance().SetAdPresenter(presenter);
        StartServices();
        StartAds();
        InitAds();
    }
    // Returns null when the overlay, the button's object or its component is missing, so a test
    // asserts on it before clicking. Taking the overlay as a parameter lets a test reach one that
    // lies under another.
    Engine::UI::Button* Close(Engine::GameObject* overlay) {
        auto* t = overlay ? overlay->transform()->Find("BtnClose") : nullptr;
        return t ? t->gameObject()->GetComponent<Engine::UI::Button>() : nullptr;
    }
    Engine::UI::Button* Close() { return Close(presenter->overlay()); }
    // Empty both for an empty label and when there is no overlay or text.
    std::string CloseLabel() {
        auto* t = presenter->overlay() ? presenter->overlay()->transform()->Find("BtnClose/Text") : nullptr;
        auto* text = t ? t->gameObject()->GetComponent<Engine::UI::Text>() : nullptr;
        return text ? text->text() : "";
    }
};

// The banner strip comes with Start and needs no request. The interstitial then pauses the game
// until its button is clicked, after which overlay() is null again.
TEST_F(HouseAdPresenterTest, TheOverlayPausesTheGameUntilClosedAndTheBannerStripShows) {
    Start();
    ASSERT_NE(presenter->banner(), nullptr);
    EXPECT_TRUE(presenter->banner()->activeSelf());
    Kestrel::KestrelAdManager::ShowInterstitial("inter_out_shop");
    app.RunFrames(3);
    ASSERT_NE(Close(), nullptr);
    EXPECT_TRUE(app.IsPaused());
    Close()->Click();
    app.RunFrames(3);
    EXPECT_FALSE(app.IsPaused());
    EXPECT_EQ(presenter->overlay(), nullptr);
}

// The same placement is asked for twice. The first video is closed after three frames and pays
// nothing, even 3 s later; the second is closed after 2.5 s, past the countdown, and pays 1.
TEST_F(HouseAdPresenterTest, ClosingARewardedAdEarlyGivesTheRewardUp) {
    Start();
    std::vector<int> rewards;
    Kestrel::KestrelAdManager::ShowAdsReward([&](int v) { rewards.push_back(v); }, "reward_lucky_wheel",
                                             true);
    app.RunFrames(3);
    ASSERT_NE(Close(), nullptr);
    Close()->Click();
    app.RunSeconds(3);
    EXPECT_TRUE(rewards.empty());
    // Time for the next video to load before it is asked for.
    app.RunSeconds(1);
    Kestrel::KestrelAdManager::ShowAdsReward([&](int v) { rewards.push_back(v); }, "reward_lucky_wheel",
                                             true);
    app.RunSeconds(2.5);  // past the countdown
    ASSERT_NE(Close(), nullptr);
    Close()->Click();
    app.RunFrames(3);
    EXPECT_EQ(rewards, std::vector<int>{1});
}

// An app-open advertisement shown over an interstitial (back from the background with one up)
// once replaced its overlay and left the interstitial open for ever, holding the game paused: the
// battle behind stayed locked. Each now has its own overlay, the later on top, and the game comes
// back when both are closed.
TEST_F(HouseAdPresenterTest, AnAdvertisementOverAnotherStacksAndTheGameComesBackAfterBoth) {
    Start();
    auto& appOpen = *SdkServices::Instance().appOpenAds;
    std::shared_ptr<CorvidTeam::Sdk::AppOpenAd> loaded;
    // Loading has to wait for the initialisation, so it starts inside its callback. The result
    // goes to a local variable that the callbacks reach by reference, and the test waits for it
    // right below.
    appOpen.Initialize([&] {
        appOpen.Load(settings.appOpen.units[0].unitId, CorvidTeam::Sdk::IAppOpenAds::Orientation::Portrait,
                     [&](auto ad, auto) { loaded = ad; });
    });
    ASSERT_TRUE(RunUntil([&] { return loaded != nullptr; }));
    Kestrel::KestrelAdManager::ShowInterstitial("inter_long_in_pause_game");
    app.RunFrames(2);
    // Kept now, because overlay() returns the latest overlay and will name the other one after
    // Show.
    Engine::GameObject* interstitial = presenter->overlay();
    loaded->Show();
    app.RunFrames(2);
    Engine::GameObject* appOpenAd = presenter->overlay();
    ASSERT_TRUE(interstitial && appOpenAd && interstitial != appOpenAd);
    EXPECT_GT(appOpenAd->GetComponent<Engine::UI::Canvas>()->sortingOrder,
              interstitial->GetComponent<Engine::UI::Canvas>()->sortingOrder);
    // The upper one goes first. If closing it simply ended the pause, the game would run on behind
    // the interstitial that is still up.
    Close(appOpenAd)->Click();
    app.RunFrames(3);
    EXPECT_TRUE(app.IsPaused()) << "the interstitial is still up";
    ASSERT_NE(Close(interstitial), nullptr);
    Close(interstitial)->Click();
    app.RunFrames(3);
    EXPECT_FALSE(app.IsPaused());
}

// A slow-to-close interstitial counts down to its close button, which does nothing before then.
TEST_F(HouseAdPresenterTest, AnInterstitialCanHoldItsCloseButtonBack) {
    // Must be set before Start, like the other settings. Interstitials then keep their button
    // locked for 3 s.
    settings.adNetwork.interstitialCloseDelaySeconds = 3;
    Start();
    Kestrel::KestrelAdManager::ShowInterstitial("inter_retry_end_game_lose");
    app.RunFrames(2);
    ASSERT_NE(Close(), nullptr);
    EXPECT_EQ(CloseLabel(), "Close in 3 s");
    // Too early: the overlay has to survive this click, which the pause check below confirms.
    Close()->Click();
    app.RunSeconds(2.5);
    EXPECT_TRUE(app.IsPaused());
    // Just under 0.5 s is left and the label says 1, so the seconds are rounded up and 0 is not
    // shown while the button is locked. The 0.6 s that follow bring the total to 3.1 s and unlock
    // it.
    EXPECT_EQ(CloseLabel(), "Close in 1 s");
    app.RunSeconds(0.6);
    EXPECT_EQ(CloseLabel(), "Close");
    Close()->Click();
    app.RunFrames(3);
    EXPECT_FALSE(app.IsPaused());
}

}  // namespace
