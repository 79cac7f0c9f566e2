/*
 * Steps an Application frame by frame and checks what running tweens have written, which callbacks
 * fired and whether handles are still active. The expected numbers count frames of 1/60 s, so a
 * 0.5 s tween takes 30 frames. A tween reads its start through a getter, writes through a setter
 * and is advanced by the frames the application runs. Most getters and setters capture locals of
 * the test by reference, so no frame may run once those locals are gone. Exact comparisons at the
 * end of a tween are deliberate: its last step has to write the end value itself, not a rounded
 * neighbour.
 */
#include <cmath>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/TweenAnimation.h"

namespace Engine::Testing {
namespace {

TEST_F(TweenTest, HalfSecondEndsOnTheThirtiethFrameAndShowsTheStartInTheFrameItWasMade) {
    float x = 0;
    bool done = false;
    Tween::To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        done = true;
    });
    app.RunFrames(29);
    EXPECT_FALSE(done);
    // After 29 of 30 steps a linear run to 10 stands at about 9.667, and the callback must not
    // have fired yet.
    EXPECT_NEAR(x, 10.0f * 29 / 30, 1e-4);
    app.RunFrame();
    EXPECT_TRUE(done);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(TweenManager::ActiveTweens(), 0);
}

// Makes its tween from inside Update, so the test can see whether the frame that creates a tween
// also advances it. The lambdas capture this, so the component has to outlive the tween.
class Starter : public Behaviour {
public:
    float value = 0;
    // Stays -1 until the tween completes, which tells "not finished" from any real frame number.
    int completedFrame = -1;
    float seenInLateUpdate = -1;

protected:
    void Update() override {
        // Without this guard each Update would start another tween on the same value.
        if (Time::frameCount() != 1) return;
        Tween::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 0.5f)
            .SetEase(Ease::Linear)
            .OnComplete([this] { completedFrame = int(Time::frameCount()); });
    }
};

TEST_F(TweenTest, MadeDuringUpdateStartsCountingNextFrame) {
    auto* s = GameObject::Create("s")->AddComponent<Starter>();
    app.RunFrame();
    EXPECT_EQ(s->value, 0.0f);  // frame 1 shows the start value
    // Frames 2 to 30 give the tween 29 of its 30 steps. The last one comes in frame 31, one later
    // than if the creating frame had counted.
    app.RunFrames(29);
    EXPECT_EQ(s->completedFrame, -1);
    app.RunFrame();
    EXPECT_EQ(s->completedFrame, 31);
    EXPECT_EQ(s->value, 1.0f);
}

TEST_F(TweenTest, ScaledTweensStopAtTimeScaleZeroAndUnscaledOnesRunOn) {
    float scaled = 0, unscaled = 0;
    Tween::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.5f);
    Tween::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 0.5f).SetUpdate(true);
    Time::SetTimeScale(0);
    // These 30 frames are 0.5 s of unscaled time, enough to finish the tween marked with
    // SetUpdate(true). The scaled one gains nothing from them and still needs its full 30 frames
    // afterwards.
    app.RunFrames(30);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    Time::SetTimeScale(1);
    app.RunFrames(30);
    EXPECT_EQ(scaled, 1.0f);
}

TEST_F(TweenTest, TheOutlookNamesTweensOnTheirWayAndWhenTheNextDelayedOneStarts) {
    // What a resting window asks: a tween with an end keeps it awake, one that loops forever is
    // decoration and does not, and a delayed one is due at its start.
    float a = 0, b = 0, c = 0, d = 0;
    EXPECT_FALSE(TweenManager::Look().onTheirWay);
    Tween forever =
        Tween::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    app.RunFrame();
    TweenManager::Outlook look = TweenManager::Look();
    EXPECT_FALSE(look.onTheirWay) << "a loop that never ends held the window awake";
    // INT64_MAX stands for no delayed tween waiting on this clock.
    EXPECT_EQ(look.scaledStartNs, INT64_MAX);

    Tween::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.5f).SetDelay(0.5f);
    Tween::To([&] { return c; }, [&](float v) { c = v; }, 1.0f, 0.5f).SetDelay(0.25f).SetUpdate(true);
    app.RunFrames(6);  // 0.1 s
    look = TweenManager::Look();
    EXPECT_FALSE(look.onTheirWay) << "waiting out a delay is not on its way";
    // What is reported is the delay still left in nanoseconds, kept apart for each clock: 0.5 s -
    // 0.1 s on the scaled one and 0.25 s - 0.1 s on the unscaled one.
    EXPECT_EQ(look.scaledStartNs, 400'000'000);
    EXPECT_EQ(look.unscaledStartNs, 150'000'000);

    Tween finite = Tween::To([&] { return d; }, [&](float v) { d = v; }, 1.0f, 2.0f);
    app.RunFrame();
    EXPECT_TRUE(TweenManager::Look().onTheirWay);
    finite.Pause();
    EXPECT_FALSE(TweenManager::Look().onTheirWay) << "a paused tween is going nowhere";
    app.RunFrames(30);  // both delayed ones have started
    // The delayed tweens are now 6 + 1 + 30 = 37 frames old. Their delays ended after 30 and 15
    // frames and their runs end after 60 and 45, so both are moving. The finite tween is still
    // paused and adds nothing here.
    EXPECT_TRUE(TweenManager::Look().onTheirWay);
    forever.Kill();
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheStartValueIsReadWhenItBegins) {
    auto* group = GameObject::Create("g")->AddComponent<FakeGroup>();
    Tween::Fade(group, 0.0f, 0.3f).SetDelay(0.15f).SetEase(Ease::Linear);
    app.RunFrames(5);
    group->SetAlpha(0.6f);  // changed during the delay: the fade starts from here
    group->writes = 0;
    app.RunFrames(4);  // 9 frames = 0.15 s: started, nothing applied beyond the start yet
    EXPECT_FLOAT_EQ(group->alpha(), 0.6f);
    // 9 of the fade's 18 frames take 0.6 down to 0.3. Had the start been read when the tween was
    // made, at alpha 1, this would be 0.5.
    app.RunFrames(9);  // half way
    EXPECT_NEAR(group->alpha(), 0.3f, 1e-5);
    app.RunFrames(9);  // 27 frames = 0.45 s
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(TweenManager::IsTweening(group));
}

// One row of the loop table. Each loop lasts 30 frames, loops of -1 means endless, and name
// becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    int frames;
    float expected;
    bool active;
};

class LoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTest, ValueAfterFrames) {
    const LoopCase& c = GetParam();
    float x = 0;
    int steps = 0;
    Tween tw = Tween::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.5f)
                   .SetEase(Ease::Linear)
                   .SetLoops(c.loops, c.type)
                   .OnStepComplete([&] { ++steps; });
    app.RunFrames(c.frames);
    EXPECT_NEAR(x, c.expected, 1e-5);
    EXPECT_EQ(tw.IsActive(), c.active);
    // Integer division counts the finished loops: 45 frames give 1, 315 give 10. The final loop
    // counts as a step too. This holds only while no row runs a finite tween for more than loops *
    // 30 frames.
    EXPECT_EQ(steps, c.frames / 30);
}

// On an exact loop boundary the value is the end of the loop just finished, not the start of the
// next: "forever" shows 1 after 300 frames, not 0. In "forever_mid" ten loops are done and the
// eleventh runs forward, so 15 more frames give 0.5. Incremental loops add up, so three of them
// end at 3.
INSTANTIATE_TEST_SUITE_P(
    Loops, LoopTest,
    ::testing::Values(LoopCase{"restart_mid_second", LoopType::Restart, 3, 45, 0.5f, true},
                      LoopCase{"restart_end", LoopType::Restart, 3, 90, 1.0f, false},
                      LoopCase{"yoyo_mid_back", LoopType::Yoyo, 2, 45, 0.5f, true},
                      LoopCase{"yoyo_back_home", LoopType::Yoyo, 2, 60, 0.0f, false},
                      LoopCase{"yoyo_odd_ends_at_end", LoopType::Yoyo, 3, 90, 1.0f, false},
                      LoopCase{"incremental", LoopType::Incremental, 3, 90, 3.0f, false},
                      LoopCase{"forever", LoopType::Restart, -1, 300, 1.0f, true},
                      LoopCase{"forever_mid", LoopType::Yoyo, -1, 315, 0.5f, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, KillWithoutCompletingLeavesTheValueAndSkipsTheCallback) {
    float x = 0;
    bool done = false;
    Tween tw =
        Tween::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f).OnComplete([&] { done = true; });
    app.RunFrames(10);
    const float at = x;
    tw.Kill();
    // Together with the first 10 frames this passes the tween's 60, so a tween that was still
    // alive would have moved x and run the callback.
    app.RunFrames(60);
    EXPECT_EQ(x, at);
    EXPECT_FALSE(done);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, KillCompletingJumpsToTheEndAndRunsTheCallbackOnce) {
    float x = 0;
    int done = 0;
    Tween tw = Tween::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f)
                   .SetLoops(2, LoopType::Yoyo)
                   .OnComplete([&] { ++done; });
    tw.Kill(true);  // never advanced: the start is read now, the end is the yoyo's end
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(done, 1);
    // The handle's tween is already over, so a second completing kill must not run the callback
    // again.
    tw.Kill(true);
    EXPECT_EQ(done, 1);

    // The yoyo ends where it began, so x alone cannot show that the end was written. This single
    // run ends at 5, away from its start, and does show it.
    float y = 0;
    Tween::To([&] { return y; }, [&](float v) { y = v; }, 5.0f, 1.0f).Kill(true);
    EXPECT_EQ(y, 5.0f);
}

TEST_F(TweenTest, StaleHandlesNeverTouchTheTweenThatReusedTheirSlot) {
    TweenManager::SetCapacity(1, 1);  // only grows, so this keeps the 200 of the fixture
    float a = 0, b = 0;
    Tween first = Tween::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.1f);
    app.RunFrames(6);
    EXPECT_FALSE(first.IsActive());
    Tween second = Tween::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f);
    // The first tween ended after its 6 frames, so both calls must find nothing to act on. A pause
    // that got through to the second tween, for one, would keep b from reaching 1.
    first.Kill(true);
    first.Pause();
    app.RunFrames(60);
    EXPECT_EQ(b, 1.0f);
    Tween().Kill();  // an empty handle
    second.Kill();
}

TEST_F(TweenTest, CallbacksMayKillTheirOwnTweenOrStartNewOnes) {
    float x = 0, y = 0;
    // Declared before the tween is made because the callback refers to it by reference; it is
    // assigned before the first frame can run the callback.
    Tween self;
    int updates = 0;
    self = Tween::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f).OnUpdate([&] {
        // Kill(true) performs a last update, which enters this callback again with updates at 4.
        // The test for exactly 3 keeps that nested call from killing once more.
        if (++updates == 3) self.Kill(true);
    });
    bool chained = false;
    Tween::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 0.1f).OnComplete([&] {
        // Created while the first tween is completing, this one starts from y = 1. The 20 frames
        // leave room for both 6-frame runs, whichever frame the second one begins counting in.
        Tween::To([&] { return y; }, [&](float v) { y = v; }, 2.0f, 0.1f).OnComplete([&] { chained = true; });
    });
    app.RunFrames(20);
    EXPECT_EQ(updates, 4);  // the completing kill's final update, then nothing
    EXPECT_EQ(x, 1.0f);
    EXPECT_TRUE(chained);
    EXPECT_EQ(y, 2.0f);
}

TEST_F(TweenTest, KillAllOfATargetAndCompleteByTarget) {
    auto* go = GameObject::Create("label");
    auto* group = go->AddComponent<FakeGroup>();
    Transform* t = go->transform();
    Tween::Fade(group, 0.0f, 1.0f);
    Tween::Scale(t, 2.0f, 1.0f);
    Tween::LocalMoveY(t, 50.0f, 1.0f);
    app.RunFrame();
    EXPECT_TRUE(TweenManager::IsTweening(t));
    // Scale and LocalMoveY are registered under the transform and Fade under the group component.
    // Targets are matched by the very object, not by its GameObject, so the fade survives this
    // call.
    EXPECT_EQ(TweenManager::KillAll(t), 2);
    EXPECT_FALSE(TweenManager::IsTweening(t));
    EXPECT_TRUE(TweenManager::IsTweening(group));
    EXPECT_EQ(TweenManager::Complete(group), 1);
    EXPECT_EQ(group->alpha(), 0.0f);
    // A completed tween leaves the count at once, without waiting for another frame.
    EXPECT_EQ(TweenManager::ActiveTweens(), 0);
}

TEST_F(TweenTest, ADestroyedTargetStopsItsTweensWithoutAnotherSetterCall) {
    auto* go = GameObject::Create("coin");
    auto* group = go->AddComponent<FakeGroup>();
    bool done = false;
    Tween tw = Tween::Fade(group, 0.0f, 1.0f).OnComplete([&] { done = true; });
    Tween move = Tween::LocalMove(go->transform(), {100, 0, 0}, 1.0f);
    app.RunFrames(10);
    Object::Destroy(go);
    app.RunFrames(70);  // a setter call on the freed objects would be caught by ASan
    EXPECT_FALSE(done);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_FALSE(move.IsActive());

    // A plain To() linked through SetTarget dies with its object too.
    auto* other = GameObject::Create("other");
    float x = 0;
    // To() sees only two lambdas and knows no object, so SetTarget is what ties its life to one.
    Tween linked = Tween::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f).SetTarget(other);
    Object::DestroyImmediate(other);
    app.RunFrame();
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(x, 0.0f);
}

TEST_F(TweenTest, TransformHelpersReachTheirEnds) {
    auto* go = GameObject::CreateUI("ui");
    auto* rect = go->rectTransform();
    Transform* t = go->transform();
    t->SetLocalEulerAngles({0, 0, 350});
    Tween::AnchorPos(rect, {30, -40}, 0.2f);
    Tween::Scale(t, 1.5f, 0.2f);
    Tween::LocalRotateZ(t, 10, 0.2f);  // the short way: +20 degrees, not -340
    app.RunFrames(6);
    const float mid = t->localEulerAngles().z;
    // Angles read back as they were written, not wrapped into 0 to 360, so the short way climbs
    // past 360 to 370. The long way would already have dropped below 350 here.
    EXPECT_GT(mid, 350.0f);
    app.RunFrames(6);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(30, -40));
    EXPECT_EQ(t->localScale(), Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_NEAR(t->localEulerAngles().z, 370.0f, 1e-3);

    // The wheel's turn: literally to the given angle, whole turns included.
    t->SetLocalEulerAngles({0, 0, 90});
    // From 90 to -1890 is 1980 degrees, five and a half turns. Taking the short way would turn
    // only 180 degrees.
    Tween::LocalRotate(t, {0, 0, -1890}, 0.5f, RotateMode::FastBeyond360).SetEase(Ease::InOutCubic);
    app.RunFrames(30);
    EXPECT_NEAR(t->localEulerAngles().z, -1890.0f, 1e-3);
}

TEST_F(TweenTest, PunchReturnsToWhereItStarted) {
    Transform* t = GameObject::Create("p")->transform();
    Tween::PunchScale(t, {0.2f, 0.2f, 0}, 0.3f, 5, 0.5f);
    float peak = 0;
    for (int i = 0; i < 18; ++i) {
        app.RunFrame();
        // Sampled after each frame because the swing peaks somewhere inside the 18 frames, while
        // the end value is back at 1 and would show nothing.
        peak = std::max(peak, t->localScale().x);
    }
    EXPECT_GT(peak, 1.1f);
    EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));
}

TEST_F(TweenTest, IntCounterAndComponentHelpers) {
    int tmpCoin = 120;
    std::string label;
    Tween::To([&] { return tmpCoin; },
              [&](int v) {
                  tmpCoin = v;
                  label = std::to_string(v);
              },
              420, 0.3f)
        .SetDelay(1.0f);
    auto* image = GameObject::Create("bar")->AddComponent<FakeImage>();
    Tween::Fill(image, 0.9f, 0.5f).SetEase(Ease::OutQuint);
    Tween::ColorTo(image, Color(1, 0, 0, 1), 0.5f);
    // The counter waits 60 frames and runs for 18, so after 65 it is 5 frames in and strictly
    // between its ends. The next 13 frames bring it to exactly 78.
    app.RunFrames(65);
    EXPECT_GT(tmpCoin, 120);
    EXPECT_LT(tmpCoin, 420);
    app.RunFrames(13);
    EXPECT_EQ(tmpCoin, 420);
    EXPECT_EQ(label, "420");
    EXPECT_EQ(image->fillAmount(), 0.9f);
    EXPECT_EQ(image->color(), Color(1, 0, 0, 1));

    // Fading a colour-only graphic changes only its alpha.
    Tween::Fade(image, 0.25f, 0.1f);
    app.RunFrames(6);
    EXPECT_EQ(image->color(), Color(1, 0, 0, 0.25f));

    // Here the helpers meet plain public fields, where the image above offers getters and Set
    // methods; they have to work with both.
    auto* field = GameObject::Create("field")->AddComponent<FieldGraphic>();
    Tween::Fade(field, 0.0f, 0.1f);  // a field called alpha wins over the colour's alpha
    Tween::Fill(field, 0.5f, 0.1f);
    Tween::ColorTo(field, Color(0, 1, 0, 0.5f), 0.1f);
    app.RunFrames(6);
    // The fade went to the field alone: the colour's own alpha ends at the 0.5 that ColorTo gave
    // it.
    EXPECT_EQ(field->alpha, 0.0f);
    EXPECT_EQ(field->fillAmount, 0.5f);
    EXPECT_EQ(field->color, Color(0, 1, 0, 0.5f));
}

TEST_F(TweenTest, FromRelativeAndValue) {
    auto* group = GameObject::Create("g")->AddComponent<FakeGroup>();
    Tween::Fade(group, 0.0f, 0.5f).From();  // jumps to 0 at once, then goes back to 1
    EXPECT_EQ(group->alpha(), 0.0f);
    app.RunFrames(30);
    EXPECT_EQ(group->alpha(), 1.0f);

    Transform* t = GameObject::Create("m")->transform();
    t->SetLocalPosition({10, 20, 0});
    // SetRelative turns the end value into an offset from the start, so x goes from 10 to 15 and y
    // stays 20. Without it the target would be (5, 0, 0).
    Tween::LocalMove(t, {5, 0, 0}, 0.1f).SetRelative();
    app.RunFrames(6);
    EXPECT_EQ(t->localPosition(), Vector3(15, 20, 0));

    std::vector<float> seen;
    Tween::Value(2.0f, 4.0f, 0.05f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    app.RunFrames(3);
    // One call for each of the 3 frames, none at creation. The assert stops the test here on a
    // mismatch, because back() on an empty vector is undefined.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.back(), 4.0f);
}

TEST_F(TweenTest, PauseAndRestart) {
    float x = 0;
    Tween tw = Tween::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);
    app.RunFrames(15);
    tw.Pause();
    app.RunFrames(30);
    EXPECT_NEAR(x, 0.5f, 1e-5);
    tw.Play();
    app.RunFrames(5);
    // Called at 20 of 30 frames, it writes the start value immediately, before any frame runs, and
    // the full 30 frames are due again.
    tw.Restart();
    EXPECT_EQ(x, 0.0f);
    app.RunFrames(30);
    EXPECT_EQ(x, 1.0f);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, DelayedCallOnUnscaledTime) {
    int calls = 0;
    Time::SetTimeScale(0);
    Tween::DelayedCall(
        0.5f, [&] { ++calls; }, true);
    // Without the flag the call waits on scaled time, which stands still at time scale 0, so only
    // the unscaled one is counted.
    Tween::DelayedCall(0.5f, [&] { ++calls; });
    app.RunFrames(30);
    EXPECT_EQ(calls, 1);
}

// Does not use the fixture, whose own Application would exist beside the two that this test
// creates and destroys in turn.
TEST(TweenApplicationTest, ANewApplicationStartsCleanAndIsJoinedOnFirstUse) {
    float x = 0;
    int done = 0;
    {
        Application first;
        Tween::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f).OnComplete([&] { ++done; });
        // Nothing here attaches the manager by hand; making the first tween has done it.
        EXPECT_TRUE(TweenManager::IsAttached(first));
        first.RunFrames(10);
    }
    // Destroying the application dropped its unfinished tween without completing it, so done stays
    // 0 and x keeps its last value.
    EXPECT_EQ(TweenManager::ActiveTweens(), 0);
    const float left = x;
    Application second;
    float y = 0;
    Tween::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 0.1f);
    EXPECT_TRUE(TweenManager::IsAttached(second));
    second.RunFrames(6);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(x, left);
    EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, BeyondCapacityGrowsWithOneWarning) {
    LogCapture log;
    const int capacity = TweenManager::TweenCapacity();
    // More than twice the capacity: with 200 it is 405, so one doubling would not be enough, and
    // still a single warning is expected. The vector gets its full size here because the lambdas
    // keep references to its elements, which a reallocation would invalidate.
    std::vector<float> values(capacity * 2 + 5, 0.0f);
    for (float& v : values) Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.1f);
    EXPECT_EQ(TweenManager::ActiveTweens(), int(values.size()));
    EXPECT_EQ(log.Count("capacity raised"), 1);
    app.RunFrames(6);
    for (float v : values) EXPECT_EQ(v, 1.0f);
}

}  // namespace
}  // namespace Engine::Testing

namespace Engine::Testing {
namespace {

TEST_F(TweenTest, AuthoredAnimationPlaysFromStartAndPauses) {
    auto* go = GameObject::Create("needle");
    auto* anim = go->AddComponent<TweenAnimation>();
    // The settings have to be in place before the first frame, since that is when Start builds the
    // tween from them.
    anim->animationType = TweenAnimationType::LocalRotate;
    anim->endValue = {0, 0, -90};
    anim->duration = 0.5f;
    anim->ease = Ease::Linear;
    anim->loops = -1;
    anim->loopType = LoopType::Yoyo;
    app.RunFrame();  // Start makes the tween; it counts from the next frame
    app.RunFrames(15);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, -45.0f, 1e-3);
    anim->Pause();
    app.RunFrames(30);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, -45.0f, 1e-3);
    anim->Play();
    app.RunFrames(30);  // on to -90 and half way back
    EXPECT_NEAR(go->transform()->localEulerAngles().z, -45.0f, 1e-3);
    // The loop is endless and would never leave the manager by itself, so a count of 0 shows that
    // destroying the object removed it.
    Object::Destroy(go);
    app.RunFrames(2);
    EXPECT_EQ(TweenManager::ActiveTweens(), 0);
}

}  // namespace
}  // namespace Engine::Testing
