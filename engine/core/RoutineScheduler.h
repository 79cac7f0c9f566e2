#pragma once
// Runs started routines: one slot per routine chain, resumed by the frame loop.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Coroutine.h"

#include "engine/core/Routine.h"

namespace Engine {

class Behaviour;

struct RoutineEntry {
    Routine::Handle root;            // owned: destroying it destroys nested routines too
    co::coroutine_handle<> current;  // innermost routine to resume
    Behaviour* host = nullptr;
    uint32_t generation = 0;
    WaitKind wait = WaitKind::None;
    int64_t deadlineNs = 0;
    int64_t waitFrame = 0;  // frame in which the wait began
    const std::function<bool()>* predicate = nullptr;
    bool invert = false;  // WaitWhile
    bool inUse = false;
    bool running = false;
    bool stopRequested = false;
};

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    CoroutineHandle Start(Behaviour* host, Routine routine);
    void Stop(CoroutineHandle handle);
    void StopAll(Behaviour* host);
    bool IsRunning(CoroutineHandle handle) const;
    int RunningCount() const;

    // Step 3: next-frame, timed and wait-until routines; step 5: end-of-frame routines.
    void ResumeDue(int64_t frame, int64_t scaledNs, int64_t unscaledNs);
    void ResumeEndOfFrame(int64_t frame);

    // Delayed calls by name (scaled time), cancelled per host.
    void Invoke(Behaviour* host, const char* name, float delaySeconds, std::function<void()> fn);
    void CancelInvoke(Behaviour* host, const char* name);  // null name cancels all of the host
    bool IsInvoking(Behaviour* host, const char* name) const;
    void RunInvokes(int64_t scaledNs);

    // The first moment a timed wait or a delayed call is due, on each clock (INT64_MAX: none).
    // Waits for a frame or a condition have no moment: they come with whatever frame comes.
    struct Deadlines {
        int64_t scaledNs = INT64_MAX, unscaledNs = INT64_MAX;
    };
    Deadlines NextDeadlines() const;

    void Clear();

    static RoutineScheduler* Current();

private:
    void Resume(uint32_t index);
    void Release(uint32_t index);
    std::vector<std::unique_ptr<RoutineEntry>> entries_;  // stable addresses: promises point at them
    std::vector<uint32_t> free_;

    struct PendingInvoke {
        Behaviour* host = nullptr;
        std::string name;
        int64_t deadlineNs = 0;
        std::function<void()> fn;
        bool inUse = false;
    };
    std::vector<PendingInvoke> invokes_;
};

}  // namespace Engine
