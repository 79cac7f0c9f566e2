#pragma once
// Timed routines as C++20 coroutines, hosted by a behaviour:
//
//     Routine Door::Open() {
//         co_await WaitForSeconds(1.0f);   // scaled time: frozen while timeScale is 0
//         co_await NextFrame{};
//         co_await Slide();                // runs another routine to its end
//     }
//     handle = StartCoroutine(Open());
//
// The scheduler resumes routines in step 3 (next frame, timed waits, wait-until) and step 5
// (end of frame) of a frame. A stopped routine, or one whose host is gone, is never resumed.
#include <cstdint>
#include <functional>
#include "engine/core/Coroutine.h"

namespace Engine {

class Behaviour;
struct RoutineEntry;

enum class WaitKind : uint8_t { None, NextFrame, Scaled, Realtime, EndOfFrame, Until };

class Routine {
public:
    struct promise_type {
        RoutineEntry* entry = nullptr;        // scheduling slot shared by a chain of nested routines
        co::coroutine_handle<> continuation;  // the routine awaiting this one, if any
        bool failed = false;

        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            co::coroutine_handle<> await_suspend(co::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Coroutine frames come from a size-class free list, so steady-state battles allocate nothing.
        static void* operator new(std::size_t size);
        static void operator delete(void* ptr, std::size_t size);
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return bool(handle_); }
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a routine runs it inside the awaiting one's slot until it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    co::coroutine_handle<> await_suspend(co::coroutine_handle<promise_type> awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// Identifies a started routine; stale handles are harmless.
struct CoroutineHandle {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool Valid() const { return index != UINT32_MAX; }
    void Reset() { index = UINT32_MAX; }
    bool operator==(const CoroutineHandle&) const = default;
};

// The waits a routine can await. Each is a plain value: one object may be shared by many
// routines (see the game's cached waits), since the deadline lives in the routine's slot.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

// Checked once per frame from the next frame on; resumes on the first frame it holds.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace Engine
