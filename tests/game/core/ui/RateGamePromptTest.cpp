/*
 * Drives the rating popup through its own buttons, then checks what is left on screen and how
 * often the review panel was launched. The fixture installs the services, puts a counting
 * presenter into the local review service and lets the game run before it fetches the popup. The
 * tests show the popup, run a frame or more so it settles, click, and read the popup, the waiting
 * overlay and the counter. Five stars finish later than the click, so those tests run the app
 * until the overlay is gone.
 */
#include <gtest/gtest.h>

#include "game/core/ui/PopupRateGame.h"
#include "game/core/ui/WaitingCanvas.h"
#include "sdk/review/LocalReviewService.h"
#include "tests/game/services/ServicesFixture.h"

using namespace ServicesTest;
using Kestrel::UI::PopupRateGame;
using Kestrel::UI::WaitingCanvas;

namespace {

class RateGamePromptTest : public ServicesFixture {
protected:
    PopupRateGame* popup = nullptr;
    int reviews = 0;

    void SetUp() override {
        ServicesFixture::SetUp();
        settings.review.latencySeconds = 0.3;
        PopupRateGame::RegisterTemplate();
        Install();
        auto* review =
            dynamic_cast<CorvidTeam::Sdk::LocalReviewService*>(SdkServices::Instance().review.get());
        // The presenter keeps a plain pointer to this fixture, so it must not be called after the
        // fixture is gone.
        review->SetPresenter(std::make_shared<Presenter>(this));
        app.RunSeconds(1.5);  // the game has been running a while
        popup = PopupRateGame::Instance();
        ASSERT_NE(popup, nullptr);
    }
    void TearDown() override {
        // Runs even when SetUp stopped at its assertion, where popup is still null. The popup goes
        // before the base teardown, and at once, so the next test gets a new one.
        if (popup && popup->IsAlive()) Engine::Object::DestroyImmediate(popup->gameObject());
        ServicesFixture::TearDown();
    }
    // The review panel: counts each launch and is done at once.
    struct Presenter : CorvidTeam::Sdk::IReviewPresenter {
        explicit Presenter(RateGamePromptTest* t) : test(t) {}
        void PresentReview(std::function<void()> done) override {
            ++test->reviews;
            done();
        }
        RateGamePromptTest* test;
    };

    bool Open() const { return popup->gameObject()->activeSelf(); }
    bool Shown(const Engine::Ref<Engine::UI::Button>& b) const { return b->gameObject()->activeSelf(); }
    // Tells a lit star by colour: its red and green must equal those of sprite entry 1. Each match
    // adds 1, so after Star(2) the result is 2.
    int Lit() const {
        int n = 0;
        for (const auto& image : popup->listImgStar)
            n += image->color.r == popup->listSprStar[1].color.r &&
                 image->color.g == popup->listSprStar[1].color.g;
        return n;
    }
    // Counts from 1, as a player does: Star(4) clicks entry 3.
    void Star(int k) { popup->listBtnStar.at(k - 1)->Click(); }
    // Asks Instantiated() first, so an overlay that was never made counts as not waiting and
    // Instance() is not called for it.
    bool Waiting() const { return WaitingCanvas::Instantiated() && WaitingCanvas::Instance()->isShow(); }
};

TEST_F(RateGamePromptTest, MadeOnDemandItStartsClosedAndOpensWithNoStars) {
    EXPECT_FALSE(Open());  // made from its template, it hides itself first
    popup->Show();
    app.RunFrame();
    EXPECT_TRUE(Open());
    EXPECT_TRUE(popup->isShow());
    EXPECT_FALSE(Shown(popup->btnConfirm));
    EXPECT_TRUE(Shown(popup->btnNoThanks));
    EXPECT_EQ(popup->listBtnStar.size(), 5u);
    EXPECT_EQ(Lit(), 0);
}

TEST_F(RateGamePromptTest, NoThanksIsIgnoredInTheFirstSecond) {
    popup->Show();
    app.RunSeconds(0.5);
    popup->btnNoThanks->Click();
    EXPECT_TRUE(Open());
    // Now 0.5 + 0.6 = 1.1 s after Show, just past the guard, so the same click closes the popup.
    app.RunSeconds(0.6);
    popup->btnNoThanks->Click();
    EXPECT_FALSE(Open());
}

TEST_F(RateGamePromptTest, StarsLightUpToTheChosenOneAndReopeningClearsThem) {
    popup->Show();
    app.RunFrame();
    Star(4);
    // A lower choice after a higher one must put stars 3 and 4 out again, not keep the highest.
    Star(2);
    EXPECT_EQ(Lit(), 2);
    EXPECT_EQ(popup->star(), 2);
    EXPECT_TRUE(Shown(popup->btnConfirm));
    EXPECT_FALSE(Shown(popup->btnNoThanks));
    app.RunSeconds(1.1);
    popup->btnConfirm->Click();  // fewer than five: just closes
    EXPECT_FALSE(Open());
    popup->Show();
    app.RunFrame();
    EXPECT_EQ(Lit(), 0);
    EXPECT_EQ(popup->star(), 0);
    EXPECT_FALSE(Shown(popup->btnConfirm));
    EXPECT_TRUE(Shown(popup->btnNoThanks));
}

TEST_F(RateGamePromptTest, ThreeStarsCloseWithoutAReview) {
    popup->Show();
    app.RunSeconds(1.1);
    Star(3);
    popup->btnConfirm->Click();
    EXPECT_FALSE(Open());
    // Outlasts the 0.3 s latency, so a review started by mistake would be counted by now.
    app.RunSeconds(1.0);
    EXPECT_EQ(reviews, 0);
    EXPECT_FALSE(Waiting());
}

TEST_F(RateGamePromptTest, FiveStarsRunTheReviewBehindTheWaitingOverlay) {
    popup->Show();
    app.RunFrame();
    Star(5);
    popup->btnConfirm->Click();  // no one-second guard on this path
    EXPECT_TRUE(Waiting());
    EXPECT_TRUE(Open());
    ASSERT_TRUE(RunUntil([&] { return !Waiting(); }));
    EXPECT_EQ(reviews, 1);
    EXPECT_FALSE(Open());
}

TEST_F(RateGamePromptTest, AReviewErrorStillClosesEverything) {
    auto* review = dynamic_cast<CorvidTeam::Sdk::LocalReviewService*>(SdkServices::Instance().review.get());
    for (const char* step : {"request", "launch"}) {
        // Each pass fails one step and clears the other's error, so the second pass gets through
        // the request and fails at the launch.
        review->settings().requestError = std::string(step) == "request" ? "SERVICE_UNAVAILABLE" : "NO_ERROR";
        review->settings().launchError = std::string(step) == "launch" ? "NETWORK_ERROR" : "NO_ERROR";
        log.Clear();
        popup->Show();
        app.RunFrame();
        Star(5);
        popup->btnConfirm->Click();
        EXPECT_TRUE(Waiting()) << step;
        ASSERT_TRUE(RunUntil([&] { return !Waiting(); })) << step;
        EXPECT_FALSE(Open()) << step;
        EXPECT_TRUE(log.Contains(std::string(step) == "request" ? "SERVICE_UNAVAILABLE" : "NETWORK_ERROR"))
            << step;
    }
    EXPECT_EQ(reviews, 0);  // a failed step never shows the panel
}

}  // namespace
