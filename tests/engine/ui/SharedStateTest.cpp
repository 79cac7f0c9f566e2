// Each application's canvases, raycasters and tweens are its own: another application made beside
// it neither sees nor runs them, and an application that ends leaves nothing in the state its
// owner keeps.
#include <gtest/gtest.h>

#include <memory>

#include "UiTestSupport.h"
#include "engine/core/SharedState.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace Engine::UI::Testing {
namespace {

// The tween writes through a reference to the caller's float, so that float must outlive the tween
// or the application that runs it.
Tween Slide(float& value, float seconds) {
    return Tween::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, seconds);
}

// The static lookups (ActiveCanvases, Active, ActiveTweens) take no application argument. They
// answer for the newest living one: the second once it is made, the first again after the second
// is destroyed.
TEST(SharedState, ApplicationsSideBySideKeepTheirCanvasesRaycastersAndTweensApart) {
    Application first;
    Canvas* firstCanvas = MakeCanvas("First");
    float firstValue = 0;
    Slide(firstValue, 1.0f);

    // Held by pointer so that it can end in the middle of the test while the first lives on.
    auto second = std::make_unique<Application>();
    EXPECT_TRUE(Canvas::ActiveCanvases().empty());
    EXPECT_TRUE(GraphicRaycaster::Active().empty());
    EXPECT_EQ(TweenManager::ActiveTweens(), 0);
    Canvas* secondCanvas = MakeCanvas("Second");
    float secondValue = 0;
    Slide(secondValue, 0.5f);
    EXPECT_EQ(Canvas::ActiveCanvases(), std::vector<Canvas*>{secondCanvas});
    // Enough frames to finish the half-second slide, so a first tween run by mistake would have
    // moved firstValue off zero.
    second->RunFrames(60);
    EXPECT_EQ(secondValue, 1.0f);
    EXPECT_EQ(firstValue, 0.0f);  // the second's frames never ran the first's tween
    second.reset();

    // The first's canvas, raycaster and tween must have survived both the second's frames and its
    // destruction.
    EXPECT_EQ(Canvas::ActiveCanvases(), std::vector<Canvas*>{firstCanvas});
    ASSERT_EQ(GraphicRaycaster::Active().size(), 1u);
    EXPECT_EQ(GraphicRaycaster::Active().front()->gameObject(), firstCanvas->gameObject());
    EXPECT_EQ(TweenManager::ActiveTweens(), 1);
    first.RunFrames(60);
    EXPECT_EQ(firstValue, 1.0f);
}

TEST(SharedState, AnApplicationThatEndsLeavesNothingInItsOwnersState) {
    // Declared before the application, with value and completed, because the application keeps a
    // pointer to this state and the tween's lambdas refer to the two variables.
    SharedState shared;
    float value = 0;
    int completed = 0;
    {
        Application app(std::make_unique<FixedStepClock>(60), &shared);
        EXPECT_EQ(&SharedState::Current(), &shared);
        Canvas* canvas = MakeCanvas("Root");
        Box("Panel", canvas->gameObject()->transform(), {0, 0, 100, 100});
        Canvas* nested =
            GameObject::CreateUI("Nested", canvas->gameObject()->transform())->AddComponent<Canvas>();
        nested->gameObject()->AddComponent<GraphicRaycaster>();
        // An inactive canvas must not count as enabled, so the expected size below is 2 (Root and
        // Nested) and not 3.
        MakeCanvas("Hidden")->gameObject()->SetActive(false);
        Slide(value, 2.0f).OnComplete([&] { ++completed; });
        app.RunFrames(10);
        EXPECT_EQ(shared.Find<CanvasRegistry>()->enabled.size(), 2u);
        EXPECT_EQ(shared.Find<RaycasterRegistry>()->enabled.size(), 2u);
        EXPECT_TRUE(shared.Find<TweenDetail::TweenWorld>()->Attached());
    }
    EXPECT_TRUE(shared.Find<CanvasRegistry>()->enabled.empty());
    EXPECT_TRUE(shared.Find<RaycasterRegistry>()->enabled.empty());
    // The entries can still be found after the application is gone; they are emptied and detached,
    // not removed.
    const TweenDetail::TweenWorld* tweens = shared.Find<TweenDetail::TweenWorld>();
    EXPECT_EQ(tweens->ActiveTweens(), 0);
    EXPECT_FALSE(tweens->Attached());
    EXPECT_EQ(completed, 0);  // ended silently with its application
    // The slide had begun but was cut off partway: ending the application does not jump the value
    // to its target of 1.
    EXPECT_GT(value, 0.0f);
    EXPECT_LT(value, 1.0f);
}

}  // namespace
}  // namespace Engine::UI::Testing
