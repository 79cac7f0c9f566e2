/*
 * Builds tweens as pairs of a getter and a setter and gives callers a handle to them. The
 * factories wrap a property of a transform, or a plain callback, and the tween is registered in
 * the current TweenWorld, which owns the slot and its running state. The chained methods then find
 * that slot by index and generation and fill in its options, doing nothing when it is gone.
 * SetDelay and SetRelative count only before the tween starts, so they belong in the chain that
 * creates it.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Engine {
using TweenDetail::TweenSlot;
using TweenDetail::TweenWorld;

namespace {
TweenWorld& World() {
    return TweenWorld::Current();
}
}  // namespace

// The common way into the world for the factories that supply their own getter and setter. The end
// value is stored packed as a TweenValue, so get and set must use the same packing as kind.
Tween Tween::Make(TweenValueKind kind, int components, TweenDetail::Getter get, TweenDetail::Setter set,
                  TweenValue end, float seconds) {
    TweenWorld& w = World();
    uint32_t index = w.CreateTween(kind, components, std::move(get), std::move(set), end, seconds);
    return Tween(index, w.TweenAt(index).generation);
}

// Null means the handle no longer names a tween, or never did. Callers test the result every time
// and do not keep the pointer.
TweenSlot* Tween::Slot() const {
    return World().FindTween(index_, generation_);
}

Tween Tween::Value(float from, float to, float seconds, InplaceFunction<void(float), 48> onValue) {
    // The getter returns the captured from, so the start is fixed here, unlike the transform
    // tweens, which read the live property.
    return Make(
        TweenValueKind::Float, 1, [from] { return TweenTraits<float>::Pack(from); },
        [fn = std::move(onValue)](const TweenValue& v) {
            // An empty onValue is allowed, but calling an empty InplaceFunction is not, hence the
            // test.
            if (fn) fn(TweenTraits<float>::Unpack(v));
        },
        TweenTraits<float>::Pack(to), seconds);
}

// Works like the float form, but packs through TweenTraits<int> so that onValue receives whole
// numbers.
Tween Tween::Value(int from, int to, float seconds, InplaceFunction<void(int), 48> onValue) {
    return Make(
        TweenValueKind::Int, 1, [from] { return TweenTraits<int>::Pack(from); },
        [fn = std::move(onValue)](const TweenValue& v) {
            if (fn) fn(TweenTraits<int>::Unpack(v));
        },
        TweenTraits<int>::Pack(to), seconds);
}

// A tween that moves nothing: its length is the wait and its completion callback is fn. A later
// OnComplete on the returned handle therefore replaces fn. No target is set, so a caller who wants
// the call tied to an object has to chain SetTarget or SetLink.
Tween Tween::DelayedCall(float seconds, Callback fn, bool unscaled) {
    return Make(
               TweenValueKind::Float, 1, [] { return TweenValue{}; }, [](const TweenValue&) {}, TweenValue{},
               seconds)
        .SetEase(Ease::Linear)
        .SetUpdate(unscaled)
        .OnComplete(std::move(fn));
}

// The lambdas hold a bare pointer to t, so they must not run after it is destroyed; SetTarget(t)
// records which object the tween depends on. A null t gives a default handle and creates no tween.
// The other transform factories follow the same pattern.
Tween Tween::Move(Transform* t, Vector3 world, float seconds) {
    if (!t) return {};
    return To([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, world, seconds)
        .SetTarget(t);
}

Tween Tween::MoveX(Transform* t, float x, float seconds) {
    if (!t) return {};
    return To([t] { return t->position().x; },
              [t](float v) {
                  // The position is read again on every step and only x is replaced, so a MoveY
                  // running at the same time, or game code changing y or z, is not undone. With
                  // the transform at (1, 2, 3) and v = 5 it writes (5, 2, 3).
                  Vector3 p = t->position();
                  p.x = v;
                  t->SetPosition(p);
              },
              x, seconds)
        .SetTarget(t);
}

Tween Tween::MoveY(Transform* t, float y, float seconds) {
    if (!t) return {};
    return To([t] { return t->position().y; },
              [t](float v) {
                  Vector3 p = t->position();
                  p.y = v;
                  t->SetPosition(p);
              },
              y, seconds)
        .SetTarget(t);
}

Tween Tween::LocalMove(Transform* t, Vector3 local, float seconds) {
    if (!t) return {};
    return To([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, local, seconds)
        .SetTarget(t);
}

// Same read and replace step as MoveX, but on the position relative to the parent, so the parent
// may move meanwhile.
Tween Tween::LocalMoveX(Transform* t, float x, float seconds) {
    if (!t) return {};
    return To([t] { return t->localPosition().x; },
              [t](float v) {
                  Vector3 p = t->localPosition();
                  p.x = v;
                  t->SetLocalPosition(p);
              },
              x, seconds)
        .SetTarget(t);
}

Tween Tween::LocalMoveY(Transform* t, float y, float seconds) {
    if (!t) return {};
    return To([t] { return t->localPosition().y; },
              [t](float v) {
                  Vector3 p = t->localPosition();
                  p.y = v;
                  t->SetLocalPosition(p);
              },
              y, seconds)
        .SetTarget(t);
}

Tween Tween::AnchorPos(RectTransform* t, Vector2 anchored, float seconds) {
    if (!t) return {};
    return To([t] { return t->anchoredPosition(); }, [t](Vector2 v) { t->SetAnchoredPosition(v); }, anchored,
              seconds)
        .SetTarget(t);
}

Tween Tween::AnchorPosX(RectTransform* t, float x, float seconds) {
    if (!t) return {};
    return To([t] { return t->anchoredPosition().x; },
              [t](float v) {
                  // Passes the current y back unchanged, so AnchorPosX and AnchorPosY can run
                  // together on one rect.
                  t->SetAnchoredPosition({v, t->anchoredPosition().y});
              },
              x, seconds)
        .SetTarget(t);
}

Tween Tween::AnchorPosY(RectTransform* t, float y, float seconds) {
    if (!t) return {};
    return To([t] { return t->anchoredPosition().y; },
              [t](float v) {
                  t->SetAnchoredPosition({t->anchoredPosition().x, v});
              },
              y, seconds)
        .SetTarget(t);
}

Tween Tween::SizeDelta(RectTransform* t, Vector2 size, float seconds) {
    if (!t) return {};
    return To([t] { return t->sizeDelta(); }, [t](Vector2 v) { t->SetSizeDelta(v); }, size, seconds)
        .SetTarget(t);
}

Tween Tween::Scale(Transform* t, Vector3 scale, float seconds) {
    if (!t) return {};
    return To([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, scale, seconds)
        .SetTarget(t);
}

// All three axes head for the same number, so an uneven scale such as (1, 2, 1) ends even. The
// null check is left to the overload it calls.
Tween Tween::Scale(Transform* t, float uniform, float seconds) {
    return Scale(t, Vector3{uniform, uniform, uniform}, seconds);
}

Tween Tween::Rotate(Transform* t, Vector3 euler, float seconds, RotateMode mode) {
    if (!t) return {};
    Tween tw = To([t] { return t->eulerAngles(); }, [t](Vector3 v) { t->SetEulerAngles(v); }, euler, seconds)
                   .SetTarget(t);
    // The flag is written after creation because To takes no rotation mode. From 350 to 10
    // degrees, Fast turns 20 degrees forward, while FastBeyond360 turns 340 degrees back.
    if (auto* s = tw.Slot()) s->shortestAngles = mode == RotateMode::Fast;
    return tw;
}

Tween Tween::LocalRotate(Transform* t, Vector3 euler, float seconds, RotateMode mode) {
    if (!t) return {};
    Tween tw = To([t] { return t->localEulerAngles(); }, [t](Vector3 v) { t->SetLocalEulerAngles(v); }, euler,
                  seconds)
                   .SetTarget(t);
    if (auto* s = tw.Slot()) s->shortestAngles = mode == RotateMode::Fast;
    return tw;
}

Tween Tween::LocalRotateZ(Transform* t, float z, float seconds, RotateMode mode) {
    if (!t) return {};
    Tween tw = To([t] { return t->localEulerAngles().z; },
                  [t](float v) {
                      // Reads all three local angles and replaces z alone, leaving x and y as they
                      // are at that moment.
                      Vector3 e = t->localEulerAngles();
                      e.z = v;
                      t->SetLocalEulerAngles(e);
                  },
                  z, seconds)
                   .SetTarget(t);
    if (auto* s = tw.Slot()) s->shortestAngles = mode == RotateMode::Fast;
    return tw;
}

// Borrows the getter, setter, target and null handling of Scale. The punch vector travels in the
// place of the end value, and the flag on the slot marks it as a punch instead of a scale to
// reach.
Tween Tween::PunchScale(Transform* t, Vector3 punch, float seconds, int vibrato, float elasticity) {
    Tween tw = Scale(t, punch, seconds).SetEase(Ease::Linear);
    if (auto* s = tw.Slot()) {
        s->punch = true;
        s->vibrato = vibrato;
        s->elasticity = elasticity;
    }
    return tw;
}

// Built on LocalMove, so the punch vector is in the parent's space.
Tween Tween::PunchPosition(Transform* t, Vector3 punch, float seconds, int vibrato, float elasticity) {
    Tween tw = LocalMove(t, punch, seconds).SetEase(Ease::Linear);
    if (auto* s = tw.Slot()) {
        s->punch = true;
        s->vibrato = vibrato;
        s->elasticity = elasticity;
    }
    return tw;
}

Tween Tween::PunchRotation(Transform* t, Vector3 punch, float seconds, int vibrato, float elasticity) {
    // FastBeyond360 leaves shortestAngles false, so a punch of 270 degrees is not shortened to
    // -90.
    Tween tw = LocalRotate(t, punch, seconds, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    if (auto* s = tw.Slot()) {
        s->punch = true;
        s->vibrato = vibrato;
        s->elasticity = elasticity;
    }
    return tw;
}

Tween Tween::SetDelay(float seconds) const {
    if (auto* s = Slot(); s && !s->started) s->delayNs = Time::ToNanoseconds(seconds);
    return *this;
}

Tween Tween::SetEase(Ease ease) const {
    // Zeros make EvaluateEase use its default overshoot, amplitude, flash count and period.
    return SetEase(ease, 0, 0);
}

Tween Tween::SetEase(Ease ease, float param, float period) const {
    if (auto* s = Slot()) {
        s->ease = ease;
        s->easeParam = param;
        s->easePeriod = period;
        // Drops a curve set earlier, so that it does not stay in the slot beside the new ease.
        s->curve.reset();
    }
    return *this;
}

Tween Tween::SetEase(std::shared_ptr<const AnimationCurve> curve) const {
    // The named ease and its parameters stay stored, and passing null removes the curve again. The
    // shared pointer lets many tweens use one curve and keeps it alive for them.
    if (auto* s = Slot()) s->curve = std::move(curve);
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (auto* s = Slot()) {
        // Reduces the count to -1 or at least 1 before the zero-length test below, which looks
        // only at the sign. Unlike a sequence, a tween keeps Incremental as its loop type.
        s->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        // Forever at zero length would never end a frame.
        if (s->loops < 0 && s->durationNs == 0) s->loops = 1;
        s->loopType = type;
    }
    return *this;
}

Tween Tween::SetUpdate(bool unscaled) const {
    if (auto* s = Slot()) s->unscaled = unscaled;
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    // Refused once the start value is known as well as after the start, so call it before anything
    // that fixes the start value.
    if (auto* s = Slot(); s && !s->started && !s->hasStart) s->relative = relative;
    return *this;
}

Tween Tween::From() const {
    // Null means that no explicit start value is supplied.
    ApplyFrom(nullptr);
    return *this;
}

void Tween::ApplyFrom(const TweenValue* start) const {
    if (Slot()) World().ApplyFrom(index_, start);
}

Tween Tween::OnStart(Callback fn) const {
    // Replaces any earlier callback for this event; when the slot is gone, fn is simply dropped.
    if (auto* s = Slot()) s->onStart = std::move(fn);
    return *this;
}
Tween Tween::OnUpdate(Callback fn) const {
    if (auto* s = Slot()) s->onUpdate = std::move(fn);
    return *this;
}
Tween Tween::OnStepComplete(Callback fn) const {
    if (auto* s = Slot()) s->onStepComplete = std::move(fn);
    return *this;
}
Tween Tween::OnComplete(Callback fn) const {
    if (auto* s = Slot()) s->onComplete = std::move(fn);
    return *this;
}

void Tween::SetTargetRaw(const void* target, const Object* link) const {
    if (auto* s = Slot()) {
        s->target = target;
        // A target that is an Object also replaces the link, so a SetLink to a different object
        // has to come after SetTarget in the chain.
        if (link) s->link = link->Control();
    }
}

Tween Tween::SetLink(const Object* object) const {
    if (auto* s = Slot()) {
        if (object) {
            s->link = object->Control();
        } else {
            // Removes the link only; the target pointer stays as it was.
            s->link.reset();
        }
    }
    return *this;
}

void Tween::Kill(bool complete) const {
    if (Slot()) World().KillTween(index_, complete);
}

void Tween::Pause() const {
    // Only the flag changes; position and start state are kept, so Play carries on from the same
    // point.
    if (auto* s = Slot()) s->paused = true;
}

void Tween::Play() const {
    if (auto* s = Slot()) s->paused = false;
}

void Tween::Restart() const {
    if (Slot()) World().RestartTween(index_);
}

bool Tween::IsPlaying() const {
    auto* s = Slot();
    // True during the delay too, since nothing but the pause flag is checked.
    return s && !s->paused;
}

float Tween::Duration(bool includeLoops) const {
    auto* s = Slot();
    if (!s) return 0;
    // An endless tween has no finite total, but with includeLoops false it still reports the
    // length of one cycle. The delay is not added in either case.
    if (includeLoops && s->loops < 0) return INFINITY;
    return float(double(s->durationNs * (includeLoops ? s->loops : 1)) * 1e-9);
}

float Tween::Elapsed() const {
    auto* s = Slot();
    // Converted through double, because a float alone cannot hold large nanosecond counts exactly.
    return s ? float(double(s->posNs) * 1e-9) : 0;
}

}  // namespace Engine
