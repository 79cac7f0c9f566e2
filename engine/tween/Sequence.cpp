/*
 * Implements the sequence handle, a pair of index and generation that names a slot in the current
 * TweenWorld. Each call looks the slot up again, then either edits its fields or passes the index
 * to the world, which does the timeline work. When no slot is found, the builders change nothing
 * and the queries return zero or false. Copies of a handle share one slot, which is why const
 * builders can modify the sequence and return a copy for chaining. Times enter as float seconds
 * and are stored as integer nanoseconds.
 */
#include "engine/tween/Sequence.h"

#include <cmath>

#include "engine/core/Time.h"

namespace Engine {
using TweenDetail::SequenceSlot;
using TweenDetail::TweenWorld;

namespace {
TweenWorld& World() {
    return TweenWorld::Current();
}
}  // namespace

Sequence Sequence::Create() {
    TweenWorld& w = World();
    uint32_t index = w.CreateSequence();
    // The generation is read from the slot just created, so the handle matches this use of the
    // index.
    return Sequence(index, w.SequenceAt(index).generation);
}

SequenceSlot* Sequence::Slot() const {
    return World().FindSequence(index_, generation_);
}

Sequence Sequence::Add(int64_t at, Tween tween, bool join, bool append) const {
    // Both handles must still find their slots, otherwise the timeline stays as it was. Append and
    // Join pass 0 for at and let their flag decide the placement; Insert sets neither flag and
    // gives a time.
    if (Slot() && tween.Slot()) World().Add(index_, at, tween.index_, join, append);
    return *this;
}

Sequence Sequence::Append(Tween tween) const {
    return Add(0, tween, false, true);
}
Sequence Sequence::Join(Tween tween) const {
    return Add(0, tween, true, false);
}
Sequence Sequence::Insert(float atSeconds, Tween tween) const {
    return Add(Time::ToNanoseconds(atSeconds), tween, false, false);
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (Slot()) World().AppendInterval(index_, Time::ToNanoseconds(seconds));
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
    if (Slot()) World().PrependInterval(index_, Time::ToNanoseconds(seconds));
    return *this;
}

Sequence Sequence::AppendCallback(Callback fn) const {
    if (Slot()) World().AddCallback(index_, 0, true, std::move(fn));
    return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, Callback fn) const {
    if (Slot()) World().AddCallback(index_, Time::ToNanoseconds(atSeconds), false, std::move(fn));
    return *this;
}

Sequence Sequence::SetDelay(float seconds) const {
    // A delay set after the start is silently ignored.
    if (auto* q = Slot(); q && !q->started) q->delayNs = Time::ToNanoseconds(seconds);
    return *this;
}

Sequence Sequence::SetLoops(int loops, LoopType type) const {
    if (auto* q = Slot()) {
        // Any negative count becomes -1, the mark for endless, and 0 becomes 1, so the stored
        // count is never 0.
        q->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        q->loopType = type == LoopType::Yoyo ? LoopType::Yoyo : LoopType::Restart;
    }
    return *this;
}

Sequence Sequence::SetEase(Ease ease) const {
    if (auto* q = Slot()) q->ease = ease;
    return *this;
}

Sequence Sequence::SetUpdate(bool unscaled) const {
    if (auto* q = Slot()) q->unscaled = unscaled;
    return *this;
}

Sequence Sequence::OnStart(Callback fn) const {
    // One callback is kept per event, so a second call replaces the first instead of adding to it.
    if (auto* q = Slot()) q->onStart = std::move(fn);
    return *this;
}
Sequence Sequence::OnUpdate(Callback fn) const {
    if (auto* q = Slot()) q->onUpdate = std::move(fn);
    return *this;
}
Sequence Sequence::OnStepComplete(Callback fn) const {
    if (auto* q = Slot()) q->onStepComplete = std::move(fn);
    return *this;
}
Sequence Sequence::OnComplete(Callback fn) const {
    if (auto* q = Slot()) q->onComplete = std::move(fn);
    return *this;
}

void Sequence::SetTargetRaw(const void* target, const Object* link) const {
    if (auto* q = Slot()) {
        // A null link leaves an earlier link in place; only SetLink(nullptr) clears it.
        q->target = target;
        if (link) q->link = link->Control();
    }
}

Sequence Sequence::SetLink(const Object* object) const {
    if (auto* q = Slot()) {
        if (object) {
            q->link = object->Control();
        } else {
            q->link.reset();
        }
    }
    return *this;
}

void Sequence::Kill(bool complete) const {
    if (Slot()) World().KillSequence(index_, complete);
}

void Sequence::Pause() const {
    if (auto* q = Slot()) q->paused = true;
}

void Sequence::Play() const {
    if (auto* q = Slot()) q->paused = false;
}

bool Sequence::IsPlaying() const {
    auto* q = Slot();
    // Only the pause flag is tested, so a sequence still waiting out its delay counts as playing.
    return q && !q->paused;
}

float Sequence::Duration(bool includeLoops) const {
    auto* q = Slot();
    if (!q) return 0;
    if (includeLoops && q->loops < 0) return INFINITY;
    // Loops are multiplied in as whole nanoseconds and narrowed to float once at the end, to limit
    // rounding. A cycle of 500000000 ns with 3 loops gives 1.5, and an endless sequence reports
    // one cycle when includeLoops is false.
    return float(double(q->cycleNs * (includeLoops ? q->loops : 1)) * 1e-9);
}

float Sequence::Elapsed() const {
    auto* q = Slot();
    return q ? float(double(q->posNs) * 1e-9) : 0;
}

}  // namespace Engine
