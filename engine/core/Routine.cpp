/*
 * Supplies the coroutine side of routines: pooled frames, the hand-over between nested routines,
 * and the waits. A wait only records its kind, frame and deadline or predicate in the chain's
 * RoutineEntry; the scheduler reads these later and resumes the entry's current handle. Awaiting a
 * routine makes the child current, and its end makes the awaiting one current again, so one entry
 * serves the whole chain.
 */
#include "engine/core/Routine.h"

#include <new>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

// Size-class free lists for coroutine frames. Blocks are never given back to the system;
// a battle's routines reuse the frames of earlier ones.
constexpr std::size_t kGranule = 64;
// Class 63 is the largest one pooled, so blocks reach 63 * 64 = 4032 bytes; larger frames go to
// the global allocator.
constexpr std::size_t kClasses = 64;  // up to 4 KiB
struct FreeBlock {
    FreeBlock* next;
};
// Indexed by class. No lock guards the lists, so frames must be created and destroyed on one
// thread.
FreeBlock* g_free[kClasses] = {};

std::size_t ClassOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule;
}

RoutineEntry& EntryOf(co::coroutine_handle<Routine::promise_type> h) {
    return *h.promise().entry;
}

// Clears the predicate and invert flag of an earlier wait, so callers must set theirs afterwards.
void BeginWait(co::coroutine_handle<Routine::promise_type> h, WaitKind kind) {
    RoutineEntry& e = EntryOf(h);
    e.current = h;
    e.wait = kind;
    e.waitFrame = Time::frameCount();
    e.predicate = nullptr;
    e.invert = false;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t cls = ClassOf(size);
    if (cls >= kClasses) return ::operator new(size);
    if (FreeBlock* block = g_free[cls]) {
        g_free[cls] = block->next;
        return block;
    }
    return ::operator new(cls* kGranule);
}

// Must pick the same class as operator new did for this size, or a block would land in a list of
// another size.
void Routine::promise_type::operator delete(void* ptr, std::size_t size) {
    std::size_t cls = ClassOf(size);
    if (cls >= kClasses) {
        ::operator delete(ptr);
        return;
    }
    auto* block = static_cast<FreeBlock*>(ptr);
    block->next = g_free[cls];
    g_free[cls] = block;
}

// The exception goes no further: the routine proceeds to its final suspend, and one awaiting it
// carries on as after a normal end.
void Routine::promise_type::unhandled_exception() {
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Errorf("Routine", "a routine stopped on an exception: {}", e.what());
    } catch (...) {
        Log::Error("a routine stopped on an unknown exception");
    }
}

// The outermost routine has no continuation; the no-op handle returns control to whoever called
// resume().
co::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    co::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        if (p.entry) p.entry->current = p.continuation;
        return p.continuation;
    }
    return co::noop_coroutine();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

co::coroutine_handle<> Routine::await_suspend(co::coroutine_handle<promise_type> awaiting) noexcept {
    auto& child = handle_.promise();
    child.entry = awaiting.promise().entry;
    child.continuation = awaiting;
    if (child.entry) child.entry->current = handle_;
    return handle_;
}

void WaitForSeconds::await_suspend(co::coroutine_handle<Routine::promise_type> h) const noexcept {
    BeginWait(h, WaitKind::Scaled);
    EntryOf(h).deadlineNs = Time::scaledNanoseconds() + Time::ToNanoseconds(seconds);
}

void WaitForSecondsRealtime::await_suspend(co::coroutine_handle<Routine::promise_type> h) const noexcept {
    BeginWait(h, WaitKind::Realtime);
    EntryOf(h).deadlineNs = Time::unscaledNanoseconds() + Time::ToNanoseconds(seconds);
}

void NextFrame::await_suspend(co::coroutine_handle<Routine::promise_type> h) const noexcept {
    BeginWait(h, WaitKind::NextFrame);
}

void WaitForEndOfFrame::await_suspend(co::coroutine_handle<Routine::promise_type> h) const noexcept {
    BeginWait(h, WaitKind::EndOfFrame);
}

// Stores a pointer, not a copy, so the wait object must outlive the wait. A temporary in a
// co_await expression does, as it lives in the suspended frame.
void WaitUntil::await_suspend(co::coroutine_handle<Routine::promise_type> h) const noexcept {
    BeginWait(h, WaitKind::Until);
    EntryOf(h).predicate = &predicate;
}

void WaitWhile::await_suspend(co::coroutine_handle<Routine::promise_type> h) const noexcept {
    BeginWait(h, WaitKind::Until);
    EntryOf(h).predicate = &predicate;
    EntryOf(h).invert = true;
}

}  // namespace Engine
