#pragma once
// The tween library's switchboard: capacities, the frame hook and operations by target.
//
// Tweens advance in step 4 of a frame, after LateUpdate. Each application has a tween world of
// its own (in its SharedState), which joins its frame loop on first use (or through Attach);
// everything here works on the current application's. When that application is destroyed every
// tween it ran ends silently, and another application never sees them.
// Within capacity, making, playing and ending tweens and sequences allocates nothing; past it
// the pools grow (with one warning per kind) and everything still works.
#include <cstdint>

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

    // What the playing tweens and sequences ask of a window's frames (paused ones ask nothing).
    struct Outlook {
        // One with an end is on its way (past its delay): the picture changes until it gets there.
        // What loops forever (a needle swinging, a glow pulsing) is decoration and never counts.
        bool onTheirWay = false;
        // Nanoseconds until the first one still in its delay starts, on each clock (INT64_MAX:
        // none waits).
        int64_t scaledStartNs = INT64_MAX, unscaledStartNs = INT64_MAX;
    };
    static Outlook Look();

    // The ease of new tweens (sequences start Linear). OutQuad, as the common engines do.
    static void SetDefaultEase(Ease ease);
    static Ease DefaultEase();

    // Advances everything by the given times, outside any frame loop (tools, tests).
    static void Update(float scaledSeconds, float unscaledSeconds);
};

}  // namespace Engine
