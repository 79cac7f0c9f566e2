/*
 * Drives sequences through a running application and checks what their children and callbacks have
 * done after a given number of frames. A frame lasts 1/60 s here, so 0.5 s is 30 frames, and the
 * expected values and frame numbers follow from that. The tests go from timeline order through
 * looping and killing to what happens when a target object is destroyed, and the counts in
 * TweenManager show whether anything was left behind.
 */
#include <string>
#include <vector>

#include "TweenTestSupport.h"

namespace Engine::Testing {
namespace {

using SequenceTest = TweenTest;

TEST_F(SequenceTest, PulseAppendsContinueFromWhereTheLastLeft) {
    Transform* coin = GameObject::Create("coin")->transform();
    std::vector<std::string> events;
    Sequence::Create()
        .Append(Tween::Scale(coin, 1.2f, 0.15f).SetEase(Ease::Linear))
        .Append(Tween::Scale(coin, 1.0f, 0.1f).SetEase(Ease::Linear))
        .SetDelay(1.0f)
        .OnComplete([&] { events.push_back("done"); });
    // The delay takes frames 1 to 60, the growth the next 9 (0.15 s) and the shrink the last 6
    // (0.1 s).
    app.RunFrames(60);
    EXPECT_EQ(coin->localScale().x, 1.0f);
    app.RunFrames(9);
    EXPECT_FLOAT_EQ(coin->localScale().x, 1.2f);
    app.RunFrames(3);
    // Half of the shrink. It started from the 1.2 its predecessor left, not from the 1.0 the coin
    // had when the tween was made.
    EXPECT_NEAR(coin->localScale().x, 1.1f, 1e-5);
    EXPECT_TRUE(events.empty());
    app.RunFrames(3);
    EXPECT_EQ(coin->localScale().x, 1.0f);
    EXPECT_EQ(events, std::vector<std::string>{"done"});
    EXPECT_EQ(TweenManager::ActiveTweens(), 0);
    EXPECT_EQ(TweenManager::ActiveSequences(), 0);
}

TEST_F(SequenceTest, CallbacksIntervalsJoinAndInsertKeepTimelineOrder) {
    std::vector<std::string> log;
    float a = 0, b = 0;
    // Tags each event with the current frame, so one comparison checks both order and timing.
    auto mark = [&](const char* what) {
        log.push_back(std::string(what) + "@" + std::to_string(Time::frameCount()));
    };
    Sequence s =
        Sequence::Create()
            .AppendCallback([&] { mark("begin"); })
            .Append(Tween::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.5f).OnComplete([&] {
                mark("a");
            }))
            .Join(Tween::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.25f).OnComplete([&] {
                mark("b");
            }))
            .AppendInterval(0.25f)
            .AppendCallback([&] { mark("end"); })
            .InsertCallback(0.1f, [&] { mark("insert"); })
            .PrependInterval(0.5f);
    // 0.5 s prepended + 0.5 s for the longer of the two parallel tweens + 0.25 s interval. Join
    // adds nothing, as b runs alongside a.
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
    app.RunFrames(75);
    // The prepended 0.5 s shifts everything already placed by 30 frames. The callback inserted at
    // 0.1 s fires at 0.6 s, frame 36, and b ends at 0.75 s, frame 45.
    EXPECT_EQ(log, (std::vector<std::string>{"begin@30", "insert@36", "b@45", "a@60", "end@75"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, RestartLoopsRewindAndYoyoPlaysBack) {
    Transform* t = GameObject::Create("t")->transform();
    int steps = 0;
    Sequence::Create()
        .Append(Tween::Scale(t, 2.0f, 0.5f).SetEase(Ease::Linear))
        .Append(Tween::Scale(t, 3.0f, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2)
        .OnStepComplete([&] { ++steps; });
    app.RunFrames(60);
    EXPECT_EQ(t->localScale().x, 3.0f);
    // The rewind has to leave scale 1, where the first child began, and not 2, where the second
    // did; half way from 1 to 2 is 1.5.
    app.RunFrames(15);  // second cycle, first child half way: the first child's start wins
    EXPECT_NEAR(t->localScale().x, 1.5f, 1e-5);
    app.RunFrames(45);
    EXPECT_EQ(t->localScale().x, 3.0f);
    EXPECT_EQ(steps, 2);

    float x = 0;
    Sequence::Create()
        .Append(Tween::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    // 30 frames out and 15 back, so the value is half way home.
    app.RunFrames(45);
    EXPECT_NEAR(x, 0.5f, 1e-5);
    app.RunFrames(15);
    EXPECT_EQ(x, 0.0f);
}

TEST_F(SequenceTest, KillWithAndWithoutCompleting) {
    float x = 0;
    std::vector<std::string> log;
    auto make = [&] {
        return Sequence::Create()
            .Append(Tween::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f))
            .AppendCallback([&] { log.push_back("callback"); })
            .OnComplete([&] { log.push_back("complete"); });
    };
    Sequence s = make();
    app.RunFrames(10);
    s.Kill();
    // Together with the first 10 frames this passes the 1 s end, so a sequence still running would
    // have logged by now.
    app.RunFrames(70);
    EXPECT_TRUE(log.empty());
    EXPECT_LT(x, 1.0f);
    EXPECT_EQ(TweenManager::ActiveTweens(), 0);

    x = 0;
    s = make();
    app.RunFrames(10);
    // Completes within the call, with no frame run: the child jumps to its end, then the timeline
    // callback it skipped fires, then OnComplete.
    s.Kill(true);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "complete"}));
    // The handle is no longer active, so a second completing kill does nothing.
    s.Kill(true);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SequenceTest, UnscaledSequenceRunsWhilePaused) {
    float x = 0;
    bool done = false;
    Sequence::Create()
        .Append(Tween::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.25f))
        .AppendCallback([&] { done = true; })
        .SetUpdate(true);
    Time::SetTimeScale(0);
    // 15 frames are the full 0.25 s, counted on unscaled time while scaled time stands still.
    app.RunFrames(15);
    EXPECT_TRUE(done);
    EXPECT_EQ(x, 1.0f);
}

TEST_F(SequenceTest, ADestroyedChildTargetDropsOutAndTheRestPlaysOn) {
    auto* go = GameObject::Create("gone");
    Transform* keep = GameObject::Create("keep")->transform();
    bool done = false;
    Sequence::Create()
        .Append(Tween::Scale(go->transform(), 2.0f, 0.5f))
        .Join(Tween::Scale(keep, 2.0f, 0.5f))
        .OnComplete([&] { done = true; });
    app.RunFrames(5);
    Object::Destroy(go);
    // The count of 1 is the joined tween on keep.
    EXPECT_EQ(TweenManager::KillAll(keep), 1);  // the sequence plays on with nothing left
    app.RunFrames(30);
    EXPECT_TRUE(done);
    // keep was scaled for 5 of its 30 frames, and the sequence's end does not push a killed child
    // to its end value.
    EXPECT_LT(keep->localScale().x, 2.0f);
}

TEST_F(SequenceTest, ALinkedSequenceDiesWithItsObject) {
    auto* go = GameObject::Create("screen");
    bool called = false;
    Sequence::Create().AppendInterval(0.5f).AppendCallback([&] { called = true; }).SetTarget(go);
    app.RunFrames(5);
    EXPECT_TRUE(TweenManager::IsTweening(go));
    Object::Destroy(go);
    // 45 frames in all, past the 30 at which the callback was due.
    app.RunFrames(40);
    EXPECT_FALSE(called);
    EXPECT_EQ(TweenManager::ActiveSequences(), 0);
}

}  // namespace
}  // namespace Engine::Testing
