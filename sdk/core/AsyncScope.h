#pragma once
// How a service answers later, on the main thread. Timers run in step 1 of the frame once the
// frame clock's unscaled time reaches them, so under the fixed-step clock a latency of 1 s is
// exactly 60 frames. Work posted from worker threads runs in step 1 of the next frame.
// Whatever a scope still has pending when it is destroyed never runs.
#include <cstdint>
#include <functional>
#include <memory>

namespace CorvidTeam::Sdk {

class AsyncScope {
public:
    using TimerId = uint64_t;

    AsyncScope();
    ~AsyncScope();
    AsyncScope(const AsyncScope&) = delete;
    AsyncScope& operator=(const AsyncScope&) = delete;

    // Main thread only. `seconds` <= 0 runs in the next frame, never inside the caller.
    TimerId After(double seconds, std::function<void()> fn);
    void Cancel(TimerId id);
    void CancelAll();
    int PendingTimers() const;

    // Any thread: runs `fn` on the main thread in the next frame, unless the scope is gone.
    void Post(std::function<void()> fn) const;
    // A poster that worker threads may keep after the scope is gone (it then drops the work).
    std::function<void(std::function<void()>)> Poster() const;

    // Timers of every scope (tests).
    static int AllPendingTimers();
    // When the first timer of any scope is due, on the frame clock's unscaled time in
    // nanoseconds (INT64_MAX: none is pending); a window at rest wakes for it.
    static int64_t NextDueNs();

private:
    std::shared_ptr<int> life_;
};

}  // namespace CorvidTeam::Sdk
