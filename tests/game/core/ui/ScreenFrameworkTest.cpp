/*
 * Checks how screens show and hide, how the loading fade and the waiting timeout keep time, and
 * how the no-connection watchdog holds the game. The tests build their objects straight in the
 * fixture's application, run a counted number of frames and read the state left behind. Sixty
 * frames make one second, so frame counts stand for durations. The time scale and the reachability
 * override are static, so a test that changes them puts them back at its end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Reachability.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/ui/UICanvas.h"
#include "game/core/ui/WaitingCanvas.h"
#include "game/flow/UIController.h"
#include "game/services/CorvidRemoteConfig.h"
#include "game/services/PopupNoInternet.h"

using namespace Engine;
using namespace Kestrel::UI;

namespace {
struct ScreenTest : ::testing::Test {
    // Declared before parent because members are initialised in this order, and the application
    // must exist when the first object is made.
    Application app;
    GameObject* parent = GameObject::CreateUI("Screens");
    // Gives a screen that starts hidden, so the first Show(true, ...) is a real change. The shared
    // parent is what makes the sibling indices comparable.
    UICanvas* Make(const char* name) {
        auto* go = GameObject::CreateUI(name, parent->transform());
        auto* screen = go->AddComponent<UICanvas>();
        go->SetActive(false);
        return screen;
    }
};

TEST_F(ScreenTest, ShowHideRunOneCallbackEachLastPushedFirst) {
    UICanvas* a = Make("A");
    UICanvas* b = Make("B");
    std::vector<int> ran;
    a->SetActionOpen([&] { ran.push_back(1); });
    a->SetActionOpen([&] { ran.push_back(2); });
    // A null callback takes no turn: the first Show still runs 2.
    a->SetActionOpen(nullptr);
    a->SetActionClose([&] { ran.push_back(9); });
    a->Show(true, true);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    b->Show(true, true);
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
    a->Show(true, true);  // already shown: back to the front, no callback
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    a->Show(false, true);
    a->Show(false, true);  // already hidden: nothing
    a->Show(true, true);
    // Three real changes ran three callbacks: opening took 2, closing 9, reopening 1. Had the
    // repeated Show used one up, 1 would stand before 9.
    EXPECT_EQ(ran, (std::vector<int>{2, 9, 1}));
    // The Ref turns false once its object is destroyed, so it can be tested after the frame, when
    // b may no longer be used.
    Ref<GameObject> doomed(b->gameObject());
    b->isDestroyWhenClosed = true;
    b->OnBackPressed();
    app.RunFrame();
    EXPECT_FALSE(doomed);
}

TEST_F(ScreenTest, LoadingFadesRunOnUnscaledTimeAndANewFadeWins) {
    auto* controller = GameObject::Create("Hub")->AddComponent<UIController>();
    auto* overlay = GameObject::CreateUI("Loading", parent->transform());
    controller->loading = overlay->AddComponent<UI::CanvasGroup>();
    overlay->SetActive(false);
    // Scaled time stands still from here, so a fade that finishes must be running on unscaled
    // time.
    Time::SetTimeScale(0);
    controller->OpenLoading(true, 0.5f);
    // Half a second is 30 frames; one more makes sure the fade has ended.
    app.RunFrames(31);
    EXPECT_TRUE(controller->loadingActive());
    EXPECT_FLOAT_EQ(controller->loadingAlpha(), 1);
    controller->OpenLoading(false, 0.5f);
    // Stops the fade-out a third of the way, with its deactivation still to come.
    app.RunFrames(10);
    controller->OpenLoading(true, 0.5f);  // the fade-out's deactivation must never fire now
    // Runs far past the 20 frames the fade-out had left, so a deactivation that survived would
    // show.
    app.RunFrames(60);
    EXPECT_TRUE(controller->loadingActive());
    EXPECT_FLOAT_EQ(controller->loadingAlpha(), 1);
    controller->OpenLoading(false, 0.5f);
    app.RunFrames(31);
    EXPECT_FALSE(controller->loadingActive());
    Time::SetTimeScale(1);
}

TEST_F(ScreenTest, WaitingOverlayTimesOutOnRealTime) {
    auto* go = GameObject::CreateUI("Waiting");
    auto* waiting = go->AddComponent<WaitingCanvas>();
    EXPECT_FALSE(go->activeSelf());  // hides itself at creation
    int timedOut = 0;
    Time::SetTimeScale(0);
    waiting->Show(
        "", [&] { ++timedOut; }, 15);
    EXPECT_TRUE(waiting->isShow());
    // One frame short of 15 s: 899 frames without a timeout, then the 900th fires it.
    app.RunFrames(15 * 60 - 1);
    EXPECT_EQ(timedOut, 0);
    app.RunFrame();
    EXPECT_EQ(timedOut, 1);
    EXPECT_FALSE(go->activeSelf());
    waiting->Show(
        "", [&] { ++timedOut; }, 1);
    waiting->Hide();  // cancels the pending timeout
    // Two seconds, twice the cancelled timeout, and the count stays at 1.
    app.RunFrames(120);
    EXPECT_EQ(timedOut, 1);
    Time::SetTimeScale(1);
}

TEST_F(ScreenTest, NoConnectionWatchdogFreezesAndThawsTheGame) {
    CorvidRemoteConfig::Reset();
    auto* go = GameObject::Create("NoInternet");
    auto* panel = GameObject::Create("Panel", go->transform());
    go->AddComponent<PopupNoInternet>();
    Reachability::SetOverride(Reachability::Status::NotReachable);
    app.RunFrame();
    EXPECT_TRUE(panel->activeSelf());
    const double frozenAt = Time::timeAsDouble();
    Reachability::SetOverride(Reachability::Status::ReachableViaLocalAreaNetwork);
    app.RunFrames(59);
    EXPECT_EQ(Time::timeAsDouble(), frozenAt);  // offline it looks again only after a second
    app.RunFrames(2);                           // (sixty float steps of 1/60 fall just short of 1)
    EXPECT_FALSE(app.GameTimeHeld());
    EXPECT_FALSE(panel->activeSelf());
    // The clock is compared only after one more frame, since the frame that lifts the hold need
    // not have moved it.
    app.RunFrame();
    EXPECT_GT(Time::timeAsDouble(), frozenAt);
    Reachability::SetOverride(std::nullopt);
}

// Its check every ten seconds online once set the time scale back to 1, so a paused battle's
// clock ran on the pause screen; the scale is the game's and the watchdog leaves it alone.
TEST_F(ScreenTest, NoConnectionWatchdogLeavesThePausedGamesTimeScaleAlone) {
    CorvidRemoteConfig::Reset();
    auto* go = GameObject::Create("NoInternet");
    GameObject::Create("Panel", go->transform());
    go->AddComponent<PopupNoInternet>();
    Reachability::SetOverride(Reachability::Status::ReachableViaLocalAreaNetwork);
    Time::SetTimeScale(0);  // a paused battle
    // Long enough for two of the ten-second online checks.
    app.RunSeconds(25);
    EXPECT_EQ(Time::timeScale(), 0);
    Reachability::SetOverride(Reachability::Status::NotReachable);
    // Longer than the ten seconds between online checks, so the lost connection is noticed within
    // it.
    app.RunSeconds(12);
    Reachability::SetOverride(Reachability::Status::ReachableViaLocalAreaNetwork);
    // Longer than the one-second offline check, so the watchdog also sees the connection return.
    // The scale must still be 0 after both changes.
    app.RunSeconds(2);
    EXPECT_EQ(Time::timeScale(), 0);
    Time::SetTimeScale(1);
    Reachability::SetOverride(std::nullopt);
}
}  // namespace
