#pragma once
// The tween library's switchboard: capacities, the frame hook and operations by target.
//
// Tweens advance in step 4 of a frame, after LateUpdate. The manager joins the current
// Engine::Application by itself on first use (or through Attach); when that application is
// destroyed every tween it ran ends silently, so the next application starts clean.
// Within capacity, making, playing and ending tweens and sequences allocates nothing; past it
// the pools grow (with one warning per kind) and everything still works.
#include "engine/tween/Ease.h"

namespace Engine {

class Application;

class TweenManager {
public:
    // Preallocates room for this many live tweens (children of sequences included) and sequences.
    static void SetCapacity(int tweens, int sequences);
    static int TweenCapacity();
    static int SequenceCapacity();

    // Advance tweens in `app`'s frame loop. Done on first use for the current application.
    static void Attach(Application& app);
    static bool IsAttached(const Application& app);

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
