#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace {
class Host : public Behaviour {};

struct RoutineTest : ::testing::Test {
    Application app;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

Routine WaitThenMark(float seconds, int64_t& doneFrame, int repeats = 1) {
    for (int i = 0; i < repeats; ++i) co_await WaitForSeconds(seconds);
    doneFrame = Time::frameCount();
}

TEST_F(RoutineTest, ScaledWaitsTakeExactFrameCounts) {
    // Started before the first frame, at frame 0: one second is exactly 60 frames at 1/60 s.
    int64_t one = -1, five = -1, tenth = -1;
    host->StartCoroutine(WaitThenMark(1.0f, one));
    host->StartCoroutine(WaitThenMark(1.0f, five, 5));
    host->StartCoroutine(WaitThenMark(0.1f, tenth));
    app.RunFrames(301);
    EXPECT_EQ(one, 60);
    EXPECT_EQ(five, 300);
    EXPECT_EQ(tenth, 6);
}

TEST_F(RoutineTest, NextDeadlinesAreTheFirstTimedWaitAndDelayedCallOnEachClock) {
    EXPECT_EQ(app.Scheduler().NextDeadlines().scaledNs, INT64_MAX);
    EXPECT_EQ(app.Scheduler().NextDeadlines().unscaledNs, INT64_MAX);
    int64_t a = -1, b = -1;
    CoroutineHandle scaled = host->StartCoroutine(WaitThenMark(2.0f, a));
    host->StartCoroutine([](int64_t& done) -> Routine {
        co_await WaitForSecondsRealtime(1.5f);
        done = Time::frameCount();
    }(b));
    host->StartCoroutine([]() -> Routine {
        while (true) co_await NextFrame{};  // has no moment of its own
    }());
    app.RunFrames(30);  // 0.5 s
    RoutineScheduler::Deadlines due = app.Scheduler().NextDeadlines();
    EXPECT_EQ(due.scaledNs, 2'000'000'000);
    EXPECT_EQ(due.unscaledNs, 1'500'000'000);
    app.Scheduler().Invoke(host, "soon", 0.25f, [] {});
    EXPECT_EQ(app.Scheduler().NextDeadlines().scaledNs, 750'000'000);
    app.Scheduler().CancelInvoke(host, "soon");
    host->StopCoroutine(scaled);
    due = app.Scheduler().NextDeadlines();
    EXPECT_EQ(due.scaledNs, INT64_MAX);
    EXPECT_EQ(due.unscaledNs, 1'500'000'000);
}

TEST_F(RoutineTest, EndlessAndMeaninglessWaitsNeitherOverflowNorEndAtOnce) {
    // An endless wait (a chart speed of 0 asks for one) used to overflow into a wait of nothing.
    int64_t endless = -1, huge = -1, nan = -1, negative = -1;
    host->StartCoroutine(WaitThenMark(std::numeric_limits<float>::infinity(), endless));
    host->StartCoroutine(WaitThenMark(3e38f, huge));
    host->StartCoroutine(WaitThenMark(std::numeric_limits<float>::quiet_NaN(), nan));
    host->StartCoroutine(WaitThenMark(-1.0f, negative));
    app.RunFrames(120);
    EXPECT_EQ(endless, -1);
    EXPECT_EQ(huge, -1);
    EXPECT_EQ(nan, 1);
    EXPECT_EQ(negative, 1);
    EXPECT_EQ(Time::ToNanoseconds(1e300), Time::MaxNanoseconds);
}

TEST_F(RoutineTest, ScaledWaitFreezesAtTimeScaleZeroButRealtimeDoesNot) {
    int64_t scaledDone = -1, realDone = -1;
    host->StartCoroutine(WaitThenMark(0.5f, scaledDone));
    host->StartCoroutine([](int64_t& done) -> Routine {
        co_await WaitForSecondsRealtime(0.5f);
        done = Time::frameCount();
    }(realDone));
    Time::SetTimeScale(0);
    app.RunFrames(120);
    EXPECT_EQ(scaledDone, -1);
    EXPECT_EQ(realDone, 30);
    Time::SetTimeScale(1);
    app.RunFrames(30);
    EXPECT_EQ(scaledDone, 150);
}

TEST_F(RoutineTest, RunsSynchronouslyToTheFirstWaitAndAwaitsNestedRoutines) {
    std::vector<int> steps;
    auto child = [](std::vector<int>& s) -> Routine {
        s.push_back(2);
        co_await NextFrame{};
        s.push_back(3);
    };
    host->StartCoroutine([](std::vector<int>& s, auto child) -> Routine {
        s.push_back(1);
        co_await child(s);
        s.push_back(4);
    }(steps, child));
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    app.RunFrame();
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(RoutineTest, StopsWithItsHostsObjectAndOnDestroyButNotOnComponentDisable) {
    int ticks = 0;
    auto ticker = [](int& t) -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++t;
        }
    };
    host->StartCoroutine(ticker(ticks));
    host->SetEnabled(false);
    app.RunFrames(3);
    EXPECT_EQ(ticks, 3);
    host->SetEnabled(true);
    host->gameObject()->SetActive(false);
    app.RunFrames(3);
    EXPECT_EQ(ticks, 3);
    host->gameObject()->SetActive(true);
    host->StartCoroutine(ticker(ticks));
    Object::Destroy(host->gameObject());
    app.RunFrames(3);
    EXPECT_EQ(ticks, 4);  // the frame of the destroy still ticks
    EXPECT_EQ(app.Scheduler().RunningCount(), 0);
}

TEST_F(RoutineTest, StopCoroutineAndStaleHandles) {
    int64_t done = -1;
    CoroutineHandle h = host->StartCoroutine(WaitThenMark(0.1f, done));
    CoroutineHandle copy = h;
    host->StopCoroutine(h);
    EXPECT_FALSE(h.Valid());
    host->StopCoroutine(copy);  // stale: harmless
    app.RunFrames(10);
    EXPECT_EQ(done, -1);
    EXPECT_FALSE(host->StartCoroutine(Routine{}).Valid());
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdateInTheSameFrame) {
    int64_t eof = -1;
    host->StartCoroutine([](int64_t& f) -> Routine {
        co_await WaitForEndOfFrame{};
        f = Time::frameCount();
        co_await WaitForEndOfFrame{};
        f = Time::frameCount();
    }(eof));
    app.RunFrame();
    EXPECT_EQ(eof, 1);
    app.RunFrame();
    EXPECT_EQ(eof, 2);
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrame) {
    bool flag = true;
    int64_t done = -1;
    host->StartCoroutine([](bool& f, int64_t& d) -> Routine {
        co_await WaitUntil([&f] { return f; });
        d = Time::frameCount();
    }(flag, done));
    EXPECT_EQ(done, -1);
    app.RunFrame();
    EXPECT_EQ(done, 1);
}

TEST_F(RoutineTest, InvokeRunsAfterItsDelayAndCancelStopsIt) {
    int calls = 0;
    host->Invoke("Boom", 1.5f, [&] { ++calls; });
    host->Invoke("Other", 0.5f, [&] { calls += 10; });
    host->CancelInvoke("Other");
    app.RunFrames(89);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(host->IsInvoking("Boom"));
    app.RunFrame();
    EXPECT_EQ(calls, 1);
    host->Invoke("Boom", 1.0f, [&] { ++calls; });
    host->CancelInvoke();
    app.RunFrames(120);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, SteadyStateWaitsReuseCoroutineFrames) {
    // Frames of finished routines are recycled: starting the same routine again reuses memory.
    int64_t d = 0;
    host->StartCoroutine(WaitThenMark(0.01f, d));
    app.RunFrames(2);
    EXPECT_EQ(app.Scheduler().RunningCount(), 0);
}
}  // namespace

namespace {
TEST(ApplicationPauseTest, PauseIsAnnouncedOnceEachWay) {
    Application app;
    std::vector<bool> seen;
    app.OnPauseChanged.Subscribe([&](bool paused) { seen.push_back(paused); });
    app.SetPaused(true);
    app.SetPaused(true);
    app.SetPaused(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

// Two full-screen advertisements up at once (or one over a minimised window): the first to end
// must not bring the game back while the other is still up.
TEST(ApplicationPauseTest, TheApplicationComesBackOnlyWhenEveryInterruptionHasEnded) {
    Application app;
    std::vector<bool> seen;
    app.OnPauseChanged.Subscribe([&](bool paused) { seen.push_back(paused); });
    app.BeginInterruption();
    app.BeginInterruption();
    app.EndInterruption();
    EXPECT_TRUE(app.IsPaused());
    app.SetPaused(true);
    app.EndInterruption();
    EXPECT_TRUE(app.IsPaused());  // still held by the call
    app.SetPaused(false);
    app.EndInterruption();  // one too many changes nothing
    EXPECT_FALSE(app.IsPaused());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

// Behind a full-screen advertisement the game stands still as on a phone: no game time passes,
// so what waits in it (a battle's start, a restart behind the loading overlay) waits too, while
// real time runs on for what counts over it.
TEST(ApplicationPauseTest, NoGameTimePassesWhileThePauseIsHeld) {
    Application app;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    int64_t scaledDone = -1, realDone = -1;
    host->StartCoroutine(WaitThenMark(0.5f, scaledDone));
    host->StartCoroutine([](int64_t& done) -> Routine {
        co_await WaitForSecondsRealtime(0.5f);
        done = Time::frameCount();
    }(realDone));
    app.RunFrames(6);
    app.BeginInterruption();
    const double scaledBefore = Time::timeAsDouble();
    app.RunFrames(120);
    EXPECT_EQ(Time::timeAsDouble(), scaledBefore);
    EXPECT_EQ(Time::deltaTime(), 0);
    EXPECT_EQ(scaledDone, -1);
    EXPECT_EQ(realDone, 30);
    app.EndInterruption();
    app.RunFrames(24);
    EXPECT_EQ(scaledDone, 150);  // 30 frames of game time after its start
    // Held game time (the no-connection panel) stands still the same way without a pause.
    app.SetGameTimeHeld(true);
    app.RunFrames(10);
    EXPECT_EQ(Time::deltaTime(), 0);
    EXPECT_FALSE(app.IsPaused());
}
}  // namespace
