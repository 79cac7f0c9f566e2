#pragma once
// The frame loop and the registry of everything alive. One frame, in this order:
//   1. platform events (input, window, audio device), main-thread work, pending scene loads;
//   2. Update of every enabled behaviour, in creation order (Start first, once);
//   3. delayed calls, then routines waiting for the next frame, a time or a condition;
//   4. LateUpdate, then the late participants (tweens advance here);
//   5. routines waiting for the end of the frame;
//   6. deferred destroys, then render and present.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SharedState.h"
#include "engine/core/Time.h"

namespace Engine {

class Behaviour;
class Component;
class GameObject;
class Object;

enum class FramePhase { PlatformEvents, AfterUpdate, Late, Render };

class Application {
public:
    // `shared` is what the application's objects share (tweens, canvases, raycasters); its owner
    // keeps it past the application. Without one the application owns its own.
    explicit Application(std::unique_ptr<FrameClock> clock = std::make_unique<FixedStepClock>(60),
                         SharedState* shared = nullptr);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Current();

    void RunFrame();
    void RunFrames(int count);
    // Runs frames until `seconds` of unscaled time have passed.
    void RunSeconds(double seconds);

    TimeState& TimeData() { return time_; }
    // The frame clock follows real time (the window) rather than simulating it (tests, headless).
    bool RealTimeClock() const { return clock_->realTime(); }
    RoutineScheduler& Scheduler() { return scheduler_; }
    SceneManager& Scenes() { return scenes_; }
    SharedState& Shared() { return *shared_; }

    // Hooks for engine services (input, audio, tweens, rendering). Returns an id to remove with.
    int AddParticipant(FramePhase phase, std::function<void()> fn);
    void RemoveParticipant(int id);

    // The application is in the background while anything holds it there: each full-screen
    // advertisement and a minimised window take a hold of their own and let go of it, so one that
    // ends never brings the game back while another is still up. While paused, no game (scaled)
    // time passes, so everything timed in it stands still as on a phone; real time, updates and
    // drawing go on (the advertisement counts down). Behaviours hear the change through
    // OnApplicationPause (a running battle opens its pause screen there).
    void BeginInterruption();
    void EndInterruption();
    // One more holder, for tests and tools.
    void SetPaused(bool paused);
    Event<bool> OnPauseChanged;  // engine services follow the pause (the audio output stops)
    bool IsPaused() const { return paused_; }
    // Game time also stands still while held here, without going to the background (the game
    // frozen behind its no-connection panel); the time scale stays the game's own.
    void SetGameTimeHeld(bool held) { gameTimeHeld_ = held; }
    bool GameTimeHeld() const { return gameTimeHeld_; }
    // Something on screen is timed to the frame (the offset screen's flashing beat): while held,
    // a window runs every frame at the full rate even while the picture does not change.
    void SetFullFrameRateHeld(bool held) { fullFrameRateHeld_ = held; }
    bool FullFrameRateHeld() const { return fullFrameRateHeld_; }
    void SetFocus(bool focused);
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // Every live behaviour of type T, in creation order.
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Behaviour* b : behaviours_) {
            if (!b) continue;
            if (auto* t = dynamic_cast<T*>(b); t && IsFindable(b, includeInactive)) out.push_back(t);
        }
        return out;
    }
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Behaviour* b : behaviours_) {
            if (!b) continue;
            if (auto* t = dynamic_cast<T*>(b); t && IsFindable(b, includeInactive)) return t;
        }
        return nullptr;
    }

    // Build scopes defer Awake/OnEnable until a whole object tree is made and wired.
    void BeginBuild();
    void EndBuild();
    bool InBuild() const { return buildDepth_ > 0; }

    int behaviourCount() const;

private:
    friend class Behaviour;
    friend class GameObject;
    friend class Object;
    void Register(Behaviour* b);
    void Unregister(Behaviour* b);
    void NoteLive(const Behaviour& b);
    // The first index from `from` on whose behaviour is active and enabled; `end` when none.
    size_t NextLive(size_t from, size_t end) const;
    void QueueAwake(Component* c);
    void QueueDestroy(Object* o);
    void ProcessDestroys();
    void CompactBehaviours();
    void RunParticipants(FramePhase phase);
    void UpdatePaused();
    static bool IsFindable(const Behaviour* b, bool includeInactive);

    // First, so it goes after every object and frame participant that used it.
    std::unique_ptr<SharedState> ownShared_;
    SharedState* shared_;
    std::unique_ptr<FrameClock> clock_;
    TimeState time_;
    RoutineScheduler scheduler_;
    SceneManager scenes_;
    std::vector<Behaviour*> behaviours_;
    // 1 where behaviours_ holds one that is active and enabled: the frame's passes skip the rest
    // (most of the loaded scenes' behaviours are off, the lobby's during a battle) by scanning
    // these bytes instead of reading every behaviour.
    std::vector<uint8_t> live_;
    bool behavioursDirty_ = false;
    // The control block rides along: a target may be freed with its parent before its turn.
    using PendingDestroy = std::pair<Object*, std::shared_ptr<ObjectControl>>;
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<PendingDestroy> destroyBatch_;
    std::vector<Ref<Component>> pendingAwake_;
    int buildDepth_ = 0;
    struct Participant {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    std::vector<Participant> participants_;
    int nextParticipant_ = 0;
    bool paused_ = false;
    bool pausedByCall_ = false;
    int interruptions_ = 0;
    bool fullFrameRateHeld_ = false;
    bool gameTimeHeld_ = false;
    bool quitRequested_ = false;
    Application* previous_ = nullptr;
};

// RAII build scope: `BuildScope scope;` around code that makes and wires an object tree.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace Engine
