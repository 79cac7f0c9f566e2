/*
 * Steps an AnimationState over a small fixture skeleton at a fixed rate and checks when
 * completions are raised, how fades mix and what reaches the bones and slots. Each test builds its
 * own Rig, so no animation state passes between tests. Update moves time, switches entries and
 * raises Complete, while Apply writes the pose, so a pose is read only after an Apply that follows
 * the last Update. Expected frames come from the clips' lengths: at 60 steps a second the 1 s
 * "turn" ends on step 60 and the 0.5 s "beat" on every 30th.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "tests/engine/skeleton/Fixture.h"

namespace Engine {
namespace {

constexpr float STEP = 1.0f / 60.0f;

// The data must stay the first member: members are initialised in the order they are declared, and
// the skeleton and the state are both built from it.
struct Rig {
    std::shared_ptr<const SkeletonData> data = Testing::TinyData();
    Skeleton skeleton{data};
    AnimationState state{data};
    // Poses the skeleton first, then reads bone 1. It moves no time, so calling it twice between
    // updates gives the same angle, and it also refreshes the slots that a test reads afterwards.
    float ArmRotation() {
        state.Apply(skeleton);
        return skeleton.bones()[1].rotation;
    }
};

TEST(AnimationState, NonLoopingCompletesOnceAtItsEnd) {
    Rig r;
    TrackEntry* e = r.state.SetAnimation(0, "turn", false);
    ASSERT_NE(e, nullptr);
    std::vector<int> entryFrames, stateFrames;
    int frame = 0;
    e->Complete.Subscribe([&](TrackEntry* t) {
        EXPECT_EQ(t, e);
        entryFrames.push_back(frame);
    });
    r.state.Complete.Subscribe([&](TrackEntry*) { stateFrames.push_back(frame); });
    // Runs to three times the clip's length, so a completion raised again after the end would show
    // up as a second frame number.
    for (frame = 1; frame <= 180; ++frame) r.state.Update(STEP);
    EXPECT_EQ(entryFrames, std::vector<int>{60});  // 60 steps of 1/60 s is 1 s, exactly
    EXPECT_EQ(stateFrames, std::vector<int>{60});
    EXPECT_FLOAT_EQ(r.ArmRotation(), 90);  // holds the last pose
}

TEST(AnimationState, LoopingCompletesAtTheEndOfEachLoop) {
    Rig r;
    TrackEntry* e = r.state.SetAnimation(0, "beat", true);
    std::vector<int> frames;
    int frame = 0;
    const Event<TrackEntry*>::Id id = e->Complete.Subscribe([&](TrackEntry*) { frames.push_back(frame); });
    for (frame = 1; frame <= 120; ++frame) r.state.Update(STEP);
    EXPECT_EQ(frames, (std::vector<int>{30, 60, 90, 120}));
    e->Complete.Unsubscribe(id);
    // The counter carries on from 121, so four more loop ends pass with the handler gone and the
    // list must stay at four.
    for (; frame <= 240; ++frame) r.state.Update(STEP);
    EXPECT_EQ(frames.size(), 4u);
    // A big step still completes (once) and wraps the time.
    int stateCount = 0;
    r.state.Complete.Subscribe([&](TrackEntry*) { ++stateCount; });
    // The 240 steps so far make 4.0 s, a loop's end. This step goes to 4.6 s and crosses one more
    // end, at 4.5 s, leaving 0.1 s into the loop.
    r.state.Update(0.6f);
    EXPECT_EQ(stateCount, 1);
    EXPECT_NEAR(e->AnimationTime(), std::fmod(4.0 + 0.6, 0.5), 1e-4);
}

TEST(AnimationState, HandlerCanReturnToIdleFromTheCompletion) {
    // The singers' pattern: a one-shot, then its handler unsubscribes and loops an idle.
    Rig r;
    int handlerCalls = 0;
    // Declared before the subscription because the handler captures it by reference and reads it
    // only when it runs, after Subscribe has returned the value.
    Event<TrackEntry*>::Id id = 0;
    id = r.state.Complete.Subscribe([&](TrackEntry*) {
        ++handlerCalls;
        // The event is changed while it is being raised. Without this the idle's own loop ends
        // would call the handler again during the two seconds that remain.
        r.state.Complete.Unsubscribe(id);
        TrackEntry* idle = r.state.SetAnimation(0, "beat", true);
        // Inside a lambda this leaves only the handler, not the test.
        ASSERT_NE(idle, nullptr);
        idle->mixDuration = 0.05f;
    });
    r.state.SetAnimation(0, "turn", false)->mixDuration = 0.05f;
    for (int i = 0; i < 60 * 3; ++i) r.state.Update(STEP);
    EXPECT_EQ(handlerCalls, 1);
    ASSERT_NE(r.state.GetCurrent(0), nullptr);
    EXPECT_EQ(r.state.GetCurrent(0)->animation()->name, "beat");
    EXPECT_EQ(r.state.GetCurrent(0)->mixingFrom(), nullptr);  // the fade is over and released
}

TEST(AnimationState, ReplacedEntryDoesNotCompleteWhileFadingOut) {
    Rig r;
    int completions = 0;
    r.state.Complete.Subscribe([&](TrackEntry* t) {
        // The state's event serves every entry, so the name tells whether the replaced "turn" got
        // through.
        EXPECT_EQ(t->animation()->name, "hold80");
        ++completions;
    });
    r.state.SetAnimation(0, "turn", false);
    // Stops one step short of the end of "turn". It would reach that end while fading out over the
    // next 0.5 s, which is the moment under test.
    for (int i = 0; i < 59; ++i) r.state.Update(STEP);
    r.state.SetAnimation(0, "hold80", false)->mixDuration = 0.5f;
    for (int i = 0; i < 60; ++i) r.state.Update(STEP);
    EXPECT_EQ(completions, 1);
}

TEST(AnimationState, MixingCrossFadesOverTheMixDuration) {
    Rig r;
    r.state.SetAnimation(0, "hold0", true);
    r.state.Update(STEP);
    EXPECT_FLOAT_EQ(r.ArmRotation(), 0);
    TrackEntry* e = r.state.SetAnimation(0, "hold80", true);
    // The duration is set on the returned entry before the next Update, so the fade runs over 0.2
    // s from its first step.
    e->mixDuration = 0.2f;
    EXPECT_FLOAT_EQ(r.ArmRotation(), 0);               // nothing of the new one before time passes
    for (int i = 0; i < 6; ++i) r.state.Update(STEP);  // 0.1 s: half way
    EXPECT_NEAR(r.ArmRotation(), 40, 1e-3);
    EXPECT_NEAR(r.skeleton.bones()[1].y, 20, 1e-3);  // keyed only by the new one: half its change
    EXPECT_NEAR(r.skeleton.bones()[1].x, 100, 1e-3);
    for (int i = 0; i < 6; ++i) r.state.Update(STEP);
    // Twelve steps make the whole 0.2 s: the new pose counts in full and the old entry is let go.
    EXPECT_NEAR(r.ArmRotation(), 80, 1e-3);
    EXPECT_EQ(e->mixingFrom(), nullptr);
}

TEST(AnimationState, FadesChainWhenReplacedMidMix) {
    Rig r;
    r.state.SetAnimation(0, "hold0", true);
    r.state.SetAnimation(0, "hold80", true)->mixDuration = 0.2f;
    for (int i = 0; i < 6; ++i) r.state.Update(STEP);
    const float before = r.ArmRotation();  // 40
    // Interrupts a fade that is half done. The new entry has no share yet, so the pose must still
    // be the 40 degrees of the unfinished mix, which needs both older entries kept.
    r.state.SetAnimation(0, "hold0", true)->mixDuration = 0.2f;
    EXPECT_NEAR(r.ArmRotation(), before, 1e-3);  // no jump when interrupted
    for (int i = 0; i < 3; ++i) r.state.Update(STEP);
    const float mid = r.ArmRotation();
    // Only the direction is checked here: the angle has left 40 on its way to 0 without having
    // arrived.
    EXPECT_LT(mid, before);
    EXPECT_GT(mid, 0);
    // With the three steps above this makes 0.55 s, well past the last 0.2 s fade, so the whole
    // chain must be released.
    for (int i = 0; i < 30; ++i) r.state.Update(STEP);
    EXPECT_NEAR(r.ArmRotation(), 0, 1e-3);
    EXPECT_EQ(r.state.GetCurrent(0)->mixingFrom(), nullptr);
}

TEST(AnimationState, SamplesCurvesScaleColourAndAttachments) {
    Rig r;
    r.state.SetAnimation(0, "turn", false);
    // Half of the 1 s clip, so half of its 90 degrees.
    for (int i = 0; i < 30; ++i) r.state.Update(STEP);
    EXPECT_NEAR(r.ArmRotation(), 45, 1e-3);  // linear

    r.state.SetAnimation(0, "step", false);
    for (int i = 0; i < 15; ++i) r.state.Update(STEP);
    EXPECT_FLOAT_EQ(r.ArmRotation(), 0);  // stepped holds until the next key
    // A reference into the skeleton, so the checks further down see what each later Apply writes.
    const Slot& hand = r.skeleton.slots()[1];
    EXPECT_EQ(hand.attachment->type, AttachmentType::Polygon);  // switch comes at 0.5 s
    EXPECT_NEAR(hand.color.r, 0.25f, 1e-3);
    EXPECT_FLOAT_EQ(r.skeleton.bones()[1].scaleX, 2);  // scale multiplies the setup scale
    EXPECT_FLOAT_EQ(r.skeleton.bones()[1].scaleY, 3);
    // Now at 45 steps, 0.75 s, which is past the attachment switch.
    for (int i = 0; i < 30; ++i) r.state.Update(STEP);
    r.state.Apply(r.skeleton);
    EXPECT_EQ(hand.attachment->type, AttachmentType::Mesh);
    EXPECT_EQ(*hand.attachmentName, "open");
    // Back on an animation without those keys: the setup pose returns.
    r.state.SetAnimation(0, "hold0", true);
    r.state.Update(STEP);
    r.state.Apply(r.skeleton);
    EXPECT_EQ(hand.attachment->type, AttachmentType::Polygon);
    EXPECT_EQ(hand.color, Color::White());
}

TEST(AnimationState, AttachmentKeysShowTheWornSkinsVersion) {
    Rig r;
    ASSERT_TRUE(r.skeleton.SetSkin("red"));
    r.state.SetAnimation(0, "wave", false);
    const Slot& hand = r.skeleton.slots()[1];
    struct Case {
        int frames;  // from the start
        const Attachment* shown;
        const char* name;  // null: none
    };
    const Skin& red = *r.data->FindSkin("red");
    const Skin& base = *r.data->DefaultSkin();
    // Frames must rise from case to case, as time only runs forward: 15, 36, 48 and 57 steps are
    // 0.25, 0.6, 0.8 and 0.95 s. Attachments are compared by address, so the right name from the
    // wrong skin fails.
    const Case cases[] = {
        {15, base.GetAttachment(1, "open"), "open"},  // the red skin has none: the default's
        {36, red.GetAttachment(1, "fist"), "fist"},   // the red skin's own
        {48, nullptr, nullptr},                       // an empty key hides
        {57, nullptr, "claw"},                        // a name in no skin shows nothing
    };
    int frame = 0;
    for (const Case& c : cases) {
        for (; frame < c.frames; ++frame) r.state.Update(STEP);
        r.state.Apply(r.skeleton);
        EXPECT_EQ(hand.attachment, c.shown) << c.frames;
        // The name and the attachment are checked apart, because a name found in no skin is still
        // kept on the slot while the attachment is null.
        if (c.name) {
            ASSERT_NE(hand.attachmentName, nullptr);
            EXPECT_EQ(*hand.attachmentName, c.name);
        } else {
            EXPECT_EQ(hand.attachmentName, nullptr);
        }
    }
    // Off the keys, the worn skin's setup attachment and colour return.
    r.state.SetAnimation(0, "hold0", true);
    r.state.Update(STEP);
    r.state.Apply(r.skeleton);
    EXPECT_EQ(hand.attachment, red.GetAttachment(1, "fist"));
    EXPECT_EQ(hand.color, Color(1, 0, 0, 1));
}

TEST(AnimationState, FirstReplacementsAndQueuesAllocateNothing) {
    Rig r;
    r.state.defaultMix = 0.5f;
    r.state.SetAnimation(0, "hold0", true);  // as a view starts: track 0 made once
    r.state.Update(STEP);
    // Counting starts after the track exists, so what follows must manage with the memory it
    // already has.
    AllocationCounter::Mark();
    // Rapid replacements fill the fade chain; a queued entry waits behind the newest.
    const char* names[] = {"turn", "hold0", "hold80", "step", "beat", "turn", "hold0", "hold80"};
    // The eight replacements come one step apart, 0.13 s in all against fades of 0.5 s, so each
    // one interrupts a fade still under way.
    for (const char* name : names) {
        ASSERT_NE(r.state.SetAnimation(0, name, false), nullptr);
        r.state.Update(STEP);
        r.state.Apply(r.skeleton);
    }
    ASSERT_NE(r.state.AddAnimation(0, "beat", true, 0), nullptr);
    // Two seconds, enough for "hold80" to end and the queued "beat" to take over, so the switch is
    // counted too.
    for (int i = 0; i < 120; ++i) r.state.Update(STEP);
    r.state.Apply(r.skeleton);
    EXPECT_EQ(AllocationCounter::Allocations(), 0u);
    EXPECT_EQ(r.state.GetCurrent(0)->animation()->name, "beat");
}

TEST(AnimationState, AddAnimationQueuesAfterTheCurrentEnds) {
    Rig r;
    r.state.SetAnimation(0, "turn", false);
    // A delay of 0 means at the current entry's end, not at once: "turn" is still current after 59
    // steps and gives way on the 60th.
    TrackEntry* queued = r.state.AddAnimation(0, "beat", true, 0);
    ASSERT_NE(queued, nullptr);
    for (int i = 0; i < 59; ++i) r.state.Update(STEP);
    EXPECT_EQ(r.state.GetCurrent(0)->animation()->name, "turn");
    r.state.Update(STEP);
    EXPECT_EQ(r.state.GetCurrent(0), queued);
    // SetAnimation drops what was queued.
    r.state.AddAnimation(0, "turn", false, 0.1f);
    // The queued "turn" was due within 0.1 s, about six steps. Thirty steps go well past that, so
    // an entry left in the queue would have become current.
    r.state.SetAnimation(0, "hold0", true);
    for (int i = 0; i < 30; ++i) r.state.Update(STEP);
    EXPECT_EQ(r.state.GetCurrent(0)->animation()->name, "hold0");
}

TEST(AnimationState, UnknownAnimationIsNullWithALogLine) {
    Rig r;
    LogCapture log;
    EXPECT_EQ(r.state.SetAnimation(0, "dance", true), nullptr);
    EXPECT_TRUE(log.Contains("tiny: no animation named \"dance\"")) << log.Text();
    EXPECT_EQ(r.state.GetCurrent(0), nullptr);
    // A state without data is allowed: it finds no animation and its Update does nothing.
    AnimationState empty(nullptr);
    EXPECT_EQ(empty.SetAnimation(0, "idle", true), nullptr);
    empty.Update(STEP);  // nothing to do, nothing breaks
}

TEST(AnimationState, ClearingFromAHandlerSkipsTheRest) {
    Rig r;
    TrackEntry* e = r.state.SetAnimation(0, "turn", false);
    int stateCalls = 0;
    // The entry's handlers run before the state's. Clearing the track here releases the entry, so
    // the state's event must not be raised with a pointer to it.
    e->Complete.Subscribe([&](TrackEntry*) { r.state.ClearTrack(0); });
    r.state.Complete.Subscribe([&](TrackEntry*) { ++stateCalls; });
    for (int i = 0; i < 60; ++i) r.state.Update(STEP);
    EXPECT_EQ(stateCalls, 0);  // the entry was released by the first handler
    EXPECT_EQ(r.state.GetCurrent(0), nullptr);
}

}  // namespace
}  // namespace Engine
