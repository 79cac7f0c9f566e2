#pragma once
// The tween library's switchboard: capacities, the frame hook and operations by target.
//
// Tweens advance in step 4 of a frame, after LateUpdate. Each application has a tween world of
// its own (in its SharedState), which joins its frame loop on first use (or through Attach);
// everything here works on the current application's. When that application is destroyed every
// tween it ran ends silently, and another application never sees them.
// Within capacity, making, playing and ending tweens and sequences allocates nothing; past it
// the pools grow (with one warning per kind) and everything still works.
#include "engine/tween/Ease.h"

namespace Engine {

class Application;
class SharedState;

class TweenManager {
public:
    // Preallocates room for this many live tweens (children of sequences included) and sequences.
    static void SetCapacity(int tweens, int sequences);
    static int TweenCapacity();
    static int SequenceCapacity();

    // Makes the tween world of `shared` now rather than on first use (an owner's fixed order).
    static void CreateWorld(SharedState& shared);
    // Advance `app`'s tweens in its frame loop. Done on first use for the current application.
    static void Attach(Application& app);
    static bool IsAttached(Application& app);

    // Operations on every tween and sequence whose target is `target`, including children of
    // sequences. They return how many were affected.
    static int KillAll(const void* target, bool complete = false);
    static int Complete(const void* target) { return KillAll(target, true); }
    static bool IsTweening(const void* target);
    // Ends everything at once, silently.
    static int KillAll();

    static int ActiveTweens();
    static int ActiveSequences();

    // The ease of new tweens (sequences start Linear). OutQuad, as the common engines do.
    static void SetDefaultEase(Ease ease);
    static Ease DefaultEase();

    // Advances everything by the given times, outside any frame loop (tools, tests).
    static void Update(float scaledSeconds, float unscaledSeconds);
};

}  // namespace Engine
