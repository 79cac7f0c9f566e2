/*
 * Drives the game one frame at a time: RunFrame advances the clocks, then runs participants,
 * behaviours, invokes and routines in a fixed order. Behaviours sit in a list beside a parallel
 * byte array, and each one's order_ is its index in both. Removal only empties a slot, and the
 * gaps close near the frame's end, so indices hold through the update passes. Destroys wait in a
 * queue for that same point, while queued awakes run when the outermost build scope ends.
 */
#include "engine/core/Application.h"

#include <cmath>
#include <cstring>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/MainThreadDispatcher.h"

namespace Engine {
namespace {
Application* g_current = nullptr;
}

Application::Application(std::unique_ptr<FrameClock> clock, SharedState* shared)
    : ownShared_(shared ? nullptr : std::make_unique<SharedState>()),
      shared_(shared ? shared : ownShared_.get()),
      clock_(std::move(clock)) {
    // Applications nest: the destructor puts the previous one back as current, so they must be
    // destroyed in reverse order of creation.
    previous_ = g_current;
    g_current = this;
    behaviours_.reserve(4096);
    live_.reserve(4096);
    destroyQueue_.reserve(256);
    destroyBatch_.reserve(256);
    participants_.reserve(16);
}

Application::~Application() {
    // Unloading comes first, while this application is still the current one and its scheduler is
    // intact; behaviours that outlive it then lose their pointer to it.
    scenes_.UnloadAll();
    for (Behaviour* b : behaviours_)
        if (b && b->app_ == this) b->app_ = nullptr;
    scheduler_.Clear();
    MainThreadDispatcher::Clear();
    g_current = previous_;
}

Application* Application::Current() {
    return g_current;
}

void Application::RunFrame() {
    const int64_t dt = clock_->NextDeltaNs();
    time_.frameCount++;
    time_.deltaUnscaledNs = dt;
    time_.unscaledNs += dt;
    time_.frameStampNs = clock_->LastTickNs().value_or(time_.unscaledNs);
    int64_t scaled = paused_ || gameTimeHeld_ ? 0 : dt;
    if (scaled != 0 && time_.timeScale != 1.0) {
        // Keep the sub-nanosecond remainder so a fractional scale does not drift.
        double exact = double(dt) * time_.timeScale + double(time_.scaledRemainderNs) * 1e-3;
        // The remainder is kept in thousandths of a nanosecond. At scale 0.5 a step of 16666667
        // gives 8333333.5, so 8333333 passes and 500 is kept; the next equal step reaches 8333334
        // exactly and keeps 0.
        scaled = int64_t(std::floor(exact));
        time_.scaledRemainderNs = int64_t(std::llround((exact - double(scaled)) * 1e3));
    }
    time_.deltaScaledNs = scaled;
    time_.scaledNs += scaled;

    // 1. platform events, main-thread work, scene loads
    RunParticipants(FramePhase::PlatformEvents);
    MainThreadDispatcher::Drain();
    scenes_.ProcessPendingLoads();

    // 2. Update, in creation order; behaviours made during the pass start next frame
    const size_t count = behaviours_.size();
    for (size_t i = NextLive(0, count); i < count; i = NextLive(i + 1, count)) {
        Behaviour* b = behaviours_[i];
        if (!b || !b->activeAndEnabled_) continue;
        if (!b->started_) {
            b->RunStartIfNeeded();
            // Start may have destroyed or disabled this very behaviour, so the slot is read again
            // before Update.
            b = behaviours_[i];
            if (!b || !b->activeAndEnabled_) continue;
        }
        b->Update();
    }
    RunParticipants(FramePhase::AfterUpdate);

    // 3. delayed calls and routines that are due
    scheduler_.RunInvokes(time_.scaledNs);
    scheduler_.ResumeDue(time_.frameCount, time_.scaledNs, time_.unscaledNs);

    // 4. LateUpdate, then tweens and other late participants
    const size_t lateCount = behaviours_.size();
    for (size_t i = NextLive(0, lateCount); i < lateCount; i = NextLive(i + 1, lateCount)) {
        Behaviour* b = behaviours_[i];
        // A behaviour switched on after its turn in the Update pass has not had its Start yet and
        // waits for a later frame.
        if (b && b->activeAndEnabled_ && b->started_) b->LateUpdate();
    }
    RunParticipants(FramePhase::Late);

    // 5. end of frame
    scheduler_.ResumeEndOfFrame(time_.frameCount);

    // 6. deferred destroys, then render and present
    ProcessDestroys();
    CompactBehaviours();
    RunParticipants(FramePhase::Render);
}

void Application::RunFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i) RunFrame();
}

void Application::RunSeconds(double seconds) {
    const int64_t end = time_.unscaledNs + Time::ToNanoseconds(seconds);
    while (time_.unscaledNs < end && !quitRequested_) RunFrame();
}

int Application::AddParticipant(FramePhase phase, std::function<void()> fn) {
    int id = ++nextParticipant_;
    participants_.push_back({id, phase, std::move(fn)});
    return id;
}

void Application::RemoveParticipant(int id) {
    for (auto& p : participants_)
        if (p.id == id) p.fn = nullptr;
}

void Application::RunParticipants(FramePhase phase) {
    const size_t count = participants_.size();
    for (size_t i = 0; i < count; ++i) {
        if (participants_[i].phase == phase && participants_[i].fn) participants_[i].fn();
    }
}

void Application::BeginInterruption() {
    ++interruptions_;
    UpdatePaused();
}

void Application::EndInterruption() {
    // An end without a begin is ignored; a negative count would swallow the next real
    // interruption.
    if (interruptions_ > 0) --interruptions_;
    UpdatePaused();
}

void Application::SetPaused(bool paused) {
    pausedByCall_ = paused;
    UpdatePaused();
}

void Application::UpdatePaused() {
    const bool paused = pausedByCall_ || interruptions_ > 0;
    // Only a change of the combined state is announced: two overlapping interruptions count 1, 2,
    // 1, 0 and give one pause and one resume.
    if (paused_ == paused) return;
    paused_ = paused;
    OnPauseChanged.Invoke(paused);
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i)
        if (Behaviour* b = behaviours_[i]; b && b->awoken_ && b->IsAlive()) b->OnApplicationPause(paused);
}

void Application::SetFocus(bool focused) {
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i)
        if (Behaviour* b = behaviours_[i]; b && b->awoken_ && b->IsAlive()) b->OnApplicationFocus(focused);
}

void Application::BeginBuild() {
    ++buildDepth_;
}

void Application::EndBuild() {
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    // Awake (and OnEnable) in creation order, now that the tree is wired.
    for (size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i].Get();
        if (!c) continue;
        c->OnAttached();
        // OnAttached can destroy the component or its object, so both are checked before
        // activation is passed on.
        if (c->IsAlive() && c->gameObject()) c->OnActivationChanged(c->gameObject()->activeInHierarchy());
    }
    pendingAwake_.clear();
}

int Application::behaviourCount() const {
    int n = 0;
    for (Behaviour* b : behaviours_) n += b ? 1 : 0;
    return n;
}

void Application::Register(Behaviour* b) {
    b->order_ = uint32_t(behaviours_.size());
    b->app_ = this;
    behaviours_.push_back(b);
    live_.push_back(b->activeAndEnabled_ ? 1 : 0);
}

void Application::Unregister(Behaviour* b) {
    // order_ is 0 until registration, so the index alone could name another behaviour's slot; the
    // pointer must match too.
    if (b->order_ < behaviours_.size() && behaviours_[b->order_] == b) {
        behaviours_[b->order_] = nullptr;
        live_[b->order_] = 0;
        behavioursDirty_ = true;
        if (b->app_ == this) b->app_ = nullptr;
    }
}

void Application::NoteLive(const Behaviour& b) {
    if (b.order_ < behaviours_.size() && behaviours_[b.order_] == &b)
        live_[b.order_] = b.activeAndEnabled_ ? 1 : 0;
}

size_t Application::NextLive(size_t from, size_t end) const {
    if (from >= end) return end;
    if (live_[from]) return from;  // the common case, a run of live behaviours, needs no search
    // Searching for the byte 1 works because live_ holds nothing but 0 and 1. With bytes 0, 0, 1,
    // 0 a search from 0 gives 2, and one from 3 gives end.
    const void* hit = std::memchr(live_.data() + from, 1, end - from);
    return hit ? size_t(static_cast<const uint8_t*>(hit) - live_.data()) : end;
}

void Application::QueueAwake(Component* c) {
    pendingAwake_.emplace_back(c);
}

void Application::QueueDestroy(Object* o) {
    destroyQueue_.emplace_back(o, o->Control());
}

void Application::ProcessDestroys() {
    while (!destroyQueue_.empty()) {
        // DestroyNow may queue further objects; they go to the other vector, leaving the batch
        // being walked alone, and the loop takes them next.
        destroyBatch_.swap(destroyQueue_);
        for (auto& [object, control] : destroyBatch_)
            if (control->object) object->DestroyNow();
        destroyBatch_.clear();
    }
}

void Application::CompactBehaviours() {
    if (!behavioursDirty_) return;
    behavioursDirty_ = false;
    size_t out = 0;
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        if (Behaviour* b = behaviours_[i]) {
            // Slots move down in order, so creation order survives: of A, empty, C, the last goes
            // from 2 to 1 with its live_ byte and order_.
            b->order_ = uint32_t(out);
            live_[out] = live_[i];
            behaviours_[out++] = b;
        }
    }
    behaviours_.resize(out);
    live_.resize(out);
}

bool Application::IsFindable(const Behaviour* b, bool includeInactive) {
    return b->IsAlive() && !b->IsDestroyPending() &&
           (includeInactive || (b->gameObject() && b->gameObject()->activeInHierarchy()));
}

// Both ends of the scope look up the current application anew, so it must stay the same one for
// the scope's life.
BuildScope::BuildScope() {
    if (Application* app = Application::Current()) app->BeginBuild();
}

BuildScope::~BuildScope() {
    if (Application* app = Application::Current()) app->EndBuild();
}

}  // namespace Engine
