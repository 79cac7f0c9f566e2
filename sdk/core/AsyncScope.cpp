/*
 * Keeps the timers of every scope in one main-thread list and runs the due ones from a single
 * frame participant. After registers that participant when needed and queues an entry tagged with
 * the scope's life token; RunDue later moves due entries into a batch, sorts them and calls them.
 * Cancelling covers both list and batch, so a callback can still stop another timer due in the
 * same frame. Posted work bypasses the list and goes through MainThreadDispatcher, guarded by the
 * same token.
 */
#include "sdk/core/AsyncScope.h"

#include <algorithm>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/platform/MainThreadDispatcher.h"

namespace CorvidTeam::Sdk {
namespace {
struct Timer {
    AsyncScope::TimerId id;
    int64_t dueNs;
    std::weak_ptr<int> owner;
    const int* ownerKey;
    std::function<void()> fn;
};

std::vector<Timer> g_timers;  // main thread only
std::vector<Timer> g_batch;   // the timers being run this frame
AsyncScope::TimerId g_nextId = 0;

// The frame participant that runs due timers. Its closure holds the token, so the token
// expires when the application that ran it is gone.
struct Pump {
    Engine::Application* app = nullptr;
    std::weak_ptr<int> token;
    int participant = 0;
} g_pump;

void RunDue() {
    const int64_t now = Engine::Time::unscaledNanoseconds();
    g_batch.clear();
    // Due timers leave the list before any callback runs, so a callback may call After freely; its
    // new timer waits for the next pass even with a delay of 0.
    for (auto it = g_timers.begin(); it != g_timers.end();) {
        if (it->dueNs <= now) {
            g_batch.push_back(std::move(*it));
            it = g_timers.erase(it);
        } else {
            ++it;
        }
    }
    // Earlier due first; equal times in the order they were scheduled.
    std::sort(g_batch.begin(), g_batch.end(), [](const Timer& a, const Timer& b) {
        // Due times 5, 3, 5 with ids 1, 2, 3 run as 2, 1, 3; the id settles ties because std::sort
        // is not stable.
        return a.dueNs != b.dueNs ? a.dueNs < b.dueNs : a.id < b.id;
    });
    for (size_t i = 0; i < g_batch.size(); ++i) {
        if (!g_batch[i].fn || g_batch[i].owner.expired()) continue;
        // Moved to a local first, so a callback that cancels its own timer or destroys its scope
        // does not destroy the closure it is running in.
        auto fn = std::move(g_batch[i].fn);
        g_batch[i].fn = nullptr;
        fn();
    }
    g_batch.clear();
}

void EnsurePump() {
    Engine::Application* app = Engine::Application::Current();
    if (!app) return;
    if (g_pump.app == app && !g_pump.token.expired()) return;
    if (g_pump.app) {
        if (!g_pump.token.expired()) g_pump.app->RemoveParticipant(g_pump.participant);
        // Times counted on another application's clock mean nothing on this one.
        g_timers.clear();
    }
    auto token = std::make_shared<int>(0);
    g_pump.app = app;
    g_pump.token = token;
    g_pump.participant = app->AddParticipant(Engine::FramePhase::PlatformEvents, [token] { RunDue(); });
}

void CancelWhere(const std::function<bool(const Timer&)>& match) {
    std::erase_if(g_timers, match);
    // Batch entries are emptied, not erased, because RunDue may be walking the batch by index.
    for (auto& t : g_batch)
        if (match(t)) t.fn = nullptr;
}
}  // namespace

AsyncScope::AsyncScope() : life_(std::make_shared<int>(0)) {}

AsyncScope::~AsyncScope() {
    CancelAll();
}

AsyncScope::TimerId AsyncScope::After(double seconds, std::function<void()> fn) {
    EnsurePump();
    const TimerId id = ++g_nextId;
    g_timers.push_back({id, Engine::Time::unscaledNanoseconds() + Engine::Time::ToNanoseconds(seconds), life_,
                        life_.get(), std::move(fn)});
    return id;
}

void AsyncScope::Cancel(TimerId id) {
    const int* key = life_.get();
    CancelWhere([id, key](const Timer& t) { return t.id == id && t.ownerKey == key; });
}

void AsyncScope::CancelAll() {
    const int* key = life_.get();
    CancelWhere([key](const Timer& t) { return t.ownerKey == key; });
}

// Timers already moved into the running batch are not counted.
int AsyncScope::PendingTimers() const {
    const int* key = life_.get();
    return int(
        std::count_if(g_timers.begin(), g_timers.end(), [key](const Timer& t) { return t.ownerKey == key; }));
}

int AsyncScope::AllPendingTimers() {
    return int(g_timers.size());
}

int64_t AsyncScope::NextDueNs() {
    int64_t due = INT64_MAX;
    for (const Timer& t : g_timers)
        if (t.fn && !t.owner.expired()) due = std::min(due, t.dueNs);
    return due;
}

void AsyncScope::Post(std::function<void()> fn) const {
    Poster()(std::move(fn));
}

std::function<void(std::function<void()>)> AsyncScope::Poster() const {
    // The token is tested when the work runs, not when it is posted; capturing it instead of
    // `this` lets a poster outlive its scope.
    std::weak_ptr<int> weak = life_;
    return [weak](std::function<void()> fn) {
        Engine::MainThreadDispatcher::Post([weak, fn = std::move(fn)] {
            if (!weak.expired() && fn) fn();
        });
    };
}

}  // namespace CorvidTeam::Sdk
