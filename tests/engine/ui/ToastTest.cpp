/*
 * Drives a toast through its life by stepping the fixture's application, and reads its text, alpha
 * and showing state between steps. One test follows a single message from fade-in to
 * disappearance; the other replaces a message halfway, with scaled time stopped, and then hides
 * one early. The checks depend on the summed run times, so changing one step shifts those after
 * it.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"

namespace Engine::UI::Testing {
namespace {

class ToastTest : public UiTest {
protected:
    void SetUp() override {
        // The base set-up must come first, since it creates the root that the toast is parented
        // to.
        UiTest::SetUp();
        GameObject* go = GameObject::CreateUI("Toast", root);
        toast = go->AddComponent<Toast>();
    }
    Toast* toast = nullptr;
};

TEST_F(ToastTest, FadesInStaysAndGoesAfterItsDuration) {
    const Color orange = Color::Hex(0xFF9F1C);
    toast->Show("Not Enough Golds ", 2, orange, Toast::Position::Top);
    EXPECT_TRUE(toast->isShowing());
    EXPECT_EQ(toast->text(), "Not Enough Golds ");
    EXPECT_EQ(toast->label()->color, orange);
    // Taken while the toast shows; the raycast at the end probes this same spot.
    Rect r = toast->gameObject()->rectTransform()->WorldRect();
    EXPECT_NEAR(r.Center().x, 540, 0.01f);  // top centre
    EXPECT_LT(r.Center().y, 400);

    app.RunSeconds(0.1);
    EXPECT_GT(toast->alpha(), 0.3f);
    EXPECT_LT(toast->alpha(), 0.7f);
    app.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(toast->alpha(), 1);
    app.RunSeconds(1.3);  // 1.9 s in: fading out
    EXPECT_LT(toast->alpha(), 1);
    EXPECT_TRUE(toast->isShowing());
    // 0.1 + 0.5 + 1.3 + 0.12 = 2.02 s, just past the 2 s duration.
    app.RunSeconds(0.12);
    EXPECT_FALSE(toast->isShowing());
    EXPECT_EQ(toast->alpha(), 0);
    // It never takes a touch meant for what is below it.
    EXPECT_EQ(events.RaycastTopmost(r.Center()), nullptr);
}

TEST_F(ToastTest, ANewMessageRestartsAndPausedTimeDoesNotHoldIt) {
    // With scaled time stopped, the toast can only expire if it counts unscaled time.
    Time::SetTimeScale(0);
    toast->Show("first", 1);
    app.RunSeconds(0.8);
    toast->Show("second", 1, Color::White(), Toast::Position::Bottom);
    EXPECT_EQ(toast->text(), "second");
    // 1.6 s after the first message but 0.8 s after the second, so a timer that had not restarted
    // would already have hidden it.
    app.RunSeconds(0.8);
    EXPECT_TRUE(toast->isShowing());  // counted from the second message
    app.RunSeconds(0.3);
    EXPECT_FALSE(toast->isShowing());
    toast->Show("third", 5);
    toast->Hide();
    EXPECT_FALSE(toast->isShowing());
    EXPECT_EQ(toast->alpha(), 0);
}

}  // namespace
}  // namespace Engine::UI::Testing
