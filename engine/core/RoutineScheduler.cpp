/*
 * Runs coroutines in reusable slots, and delayed calls in a second set of slots. Start fills a
 * slot and runs the routine to its first wait; the two resume passes then read the wait kind,
 * deadline and frame held in the slot and call Resume when the wait is over. Resume hands the slot
 * to Release once the outermost routine has ended or a stop was requested. A handle pairs a slot
 * index with a generation, and Release advances the generation, so old handles no longer match a
 * reused slot.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

RoutineScheduler::RoutineScheduler() {
    entries_.reserve(512);
    free_.reserve(512);
    invokes_.reserve(128);
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineScheduler* RoutineScheduler::Current() {
    Application* app = Application::Current();
    return app ? &app->Scheduler() : nullptr;
}

CoroutineHandle RoutineScheduler::Start(Behaviour* host, Routine routine) {
    if (!routine.Valid()) return {};
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = uint32_t(entries_.size());
        entries_.push_back(std::make_unique<RoutineEntry>());
    }
    RoutineEntry& e = *entries_[index];
    e.root = routine.Release();
    e.root.promise().entry = &e;
    e.current = e.root;
    e.host = host;
    e.wait = WaitKind::None;
    e.inUse = true;
    e.running = false;
    e.stopRequested = false;
    // Taken before Resume, because a routine that ends without waiting is released there and its
    // generation advances; the caller then gets a handle that is already stale.
    CoroutineHandle handle{index, e.generation};
    // A routine runs at once up to its first wait, as the engine's routines always have.
    Resume(index);
    return handle;
}

void RoutineScheduler::Resume(uint32_t index) {
    // This reference survives the resumed routine starting others: entries_ may grow, but each
    // entry is a separate allocation.
    RoutineEntry& e = *entries_[index];
    e.running = true;
    e.wait = WaitKind::None;
    co::coroutine_handle<> h = e.current;
    h.resume();
    e.running = false;
    if (e.root.done() || e.stopRequested) Release(index);
}

void RoutineScheduler::Release(uint32_t index) {
    RoutineEntry& e = *entries_[index];
    if (!e.inUse) return;
    // The slot is emptied before the frame is destroyed, since destructors of the routine's locals
    // may call back into the scheduler. The index joins free_ last, so a Start made from such a
    // destructor cannot take this slot.
    e.inUse = false;
    e.generation++;
    e.wait = WaitKind::None;
    e.predicate = nullptr;
    e.host = nullptr;
    Routine::Handle root = e.root;
    e.root = {};
    e.current = {};
    // Destroying the outermost frame destroys the nested routines it was awaiting.
    if (root) root.destroy();
    free_.push_back(index);
}

void RoutineScheduler::Stop(CoroutineHandle handle) {
    if (!handle.Valid() || handle.index >= entries_.size()) return;
    RoutineEntry& e = *entries_[handle.index];
    if (!e.inUse || e.generation != handle.generation) return;
    // A routine that stops itself is still executing in its frame, so the frame cannot be
    // destroyed here. The flag makes Resume release it once control returns at the next
    // suspension.
    if (e.running) {
        e.stopRequested = true;
        return;
    }
    Release(handle.index);
}

void RoutineScheduler::StopAll(Behaviour* host) {
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        RoutineEntry& e = *entries_[i];
        if (e.inUse && e.host == host) Stop({i, e.generation});
    }
}

// True for a routine that is merely waiting, and false as soon as a stop is requested, even while
// its code is still executing.
bool RoutineScheduler::IsRunning(CoroutineHandle handle) const {
    if (!handle.Valid() || handle.index >= entries_.size()) return false;
    const RoutineEntry& e = *entries_[handle.index];
    return e.inUse && e.generation == handle.generation && !e.stopRequested;
}

int RoutineScheduler::RunningCount() const {
    int n = 0;
    for (auto& e : entries_) n += e->inUse ? 1 : 0;
    return n;
}

void RoutineScheduler::ResumeDue(int64_t frame, int64_t scaledNs, int64_t unscaledNs) {
    // The count is fixed up front, so slots appended by resumed routines are left for a later
    // pass.
    const size_t count = entries_.size();
    for (uint32_t i = 0; i < count; ++i) {
        RoutineEntry& e = *entries_[i];
        // A wait begun in frame 10 is first looked at in frame 11, even if its deadline has
        // already passed.
        if (!e.inUse || e.running || e.stopRequested || frame <= e.waitFrame) continue;
        bool due = false;
        switch (e.wait) {
            case WaitKind::NextFrame:
                due = true;
                break;
            case WaitKind::Scaled:
                due = scaledNs >= e.deadlineNs;
                break;
            case WaitKind::Realtime:
                due = unscaledNs >= e.deadlineNs;
                break;
            case WaitKind::Until:
                // WaitUntil is due when the predicate returns true; with invert set, WaitWhile is
                // due when it returns false.
                due = e.predicate && ((*e.predicate)() != e.invert);
                break;
            default:
                break;
        }
        if (due) Resume(i);
    }
}

void RoutineScheduler::ResumeEndOfFrame(int64_t frame) {
    const size_t count = entries_.size();
    for (uint32_t i = 0; i < count; ++i) {
        RoutineEntry& e = *entries_[i];
        if (!e.inUse || e.running || e.stopRequested || e.wait != WaitKind::EndOfFrame) continue;
        // A routine that starts waiting during this pass waits for the next frame's end.
        if (e.waitFrame > frame) continue;
        Resume(i);
        // Resume may have released the slot, hence the inUse check. A routine that waits for the
        // end of frame again during pass 10 gets waitFrame 11, so it is held until pass 11.
        if (entries_[i]->inUse && entries_[i]->wait == WaitKind::EndOfFrame)
            entries_[i]->waitFrame = frame + 1;
    }
}

// Reuses the first idle slot or appends one. Invoking a name that is already pending adds a second
// call and does not replace the first.
void RoutineScheduler::Invoke(Behaviour* host, const char* name, float delaySeconds,
                              std::function<void()> fn) {
    PendingInvoke* slot = nullptr;
    for (auto& inv : invokes_) {
        if (!inv.inUse) {
            slot = &inv;
            break;
        }
    }
    if (!slot) slot = &invokes_.emplace_back();
    slot->inUse = true;
    slot->host = host;
    slot->name = name ? name : "";
    slot->deadlineNs = Time::scaledNanoseconds() + Time::ToNanoseconds(delaySeconds);
    slot->fn = std::move(fn);
}

void RoutineScheduler::CancelInvoke(Behaviour* host, const char* name) {
    for (auto& inv : invokes_) {
        if (inv.inUse && inv.host == host && (!name || inv.name == name)) {
            // Slots are only marked idle, not erased, so a call made from RunInvokes can cancel
            // others without shifting the indices of that loop.
            inv.inUse = false;
            inv.fn = nullptr;
        }
    }
}

bool RoutineScheduler::IsInvoking(Behaviour* host, const char* name) const {
    for (auto& inv : invokes_) {
        if (inv.inUse && inv.host == host && (!name || inv.name == name)) return true;
    }
    return false;
}

void RoutineScheduler::RunInvokes(int64_t scaledNs) {
    const size_t count = invokes_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!invokes_[i].inUse || scaledNs < invokes_[i].deadlineNs) continue;
        // The function is moved out and the slot freed before the call, because fn may call
        // Invoke, which can reuse this slot or reallocate invokes_. Due calls run in slot order,
        // not by deadline.
        std::function<void()> fn = std::move(invokes_[i].fn);
        invokes_[i].inUse = false;
        invokes_[i].fn = nullptr;
        if (fn) fn();
    }
}

RoutineScheduler::Deadlines RoutineScheduler::NextDeadlines() const {
    Deadlines out;
    for (const auto& e : entries_) {
        // A routine with a stop pending will not be resumed again, so its deadline must not count.
        if (!e->inUse || e->stopRequested) continue;
        if (e->wait == WaitKind::Scaled) out.scaledNs = std::min(out.scaledNs, e->deadlineNs);
        if (e->wait == WaitKind::Realtime) out.unscaledNs = std::min(out.unscaledNs, e->deadlineNs);
    }
    for (const auto& inv : invokes_)
        if (inv.inUse) out.scaledNs = std::min(out.scaledNs, inv.deadlineNs);
    return out;
}

// Entries stay allocated with their advanced generations, so handles from before the clear do not
// match routines started later.
void RoutineScheduler::Clear() {
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->inUse) {
            entries_[i]->running = false;
            Release(i);
        }
    }
    invokes_.clear();
}

}  // namespace Engine
