/*
 * Turns the authored fields into a live tween and passes play, pause, restart and kill requests to
 * the handle kept in `tween_`. Create() builds the tween; Start(), Play() and Restart() store its
 * result when the handle is no longer active, so a tween that has ended is built afresh from the
 * current field values.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"

namespace Engine {

Tween TweenAnimation::Create() {
    Transform* t = transform();
    if (!t) return {};
    Tween tw;
    switch (animationType) {
        case TweenAnimationType::Move:
            tw = Tween::Move(t, endValue, duration);
            break;
        case TweenAnimationType::LocalMove:
            tw = Tween::LocalMove(t, endValue, duration);
            break;
        case TweenAnimationType::AnchorPos:
            if (auto* rect = gameObject()->rectTransform()) {
                tw = Tween::AnchorPos(rect, Vector2(endValue.x, endValue.y), duration);
            } else {
                tw = Tween::LocalMove(t, endValue, duration);
            }
            break;
        case TweenAnimationType::Rotate:
            tw = Tween::Rotate(t, endValue, duration, rotateMode);
            break;
        case TweenAnimationType::LocalRotate:
            tw = Tween::LocalRotate(t, endValue, duration, rotateMode);
            break;
        case TweenAnimationType::Scale:
            tw = Tween::Scale(t, endValue, duration);
            break;
        case TweenAnimationType::PunchScale:
            tw = Tween::PunchScale(t, endValue, duration);
            break;
    }
    tw.SetDelay(delay).SetLoops(loops, loopType).SetUpdate(ignoreTimeScale).SetLink(this);
    // A punch swings around the current value, so relative mode has no meaning for it, and it
    // keeps the ease it was made with.
    if (animationType != TweenAnimationType::PunchScale) tw.SetEase(ease).SetRelative(isRelative);
    // From() must follow SetRelative(): it reads that flag to work out the start value, then
    // clears it.
    if (isFrom) tw.From();
    return tw;
}

void TweenAnimation::Start() {
    // A tween begun by an earlier Play() is kept, not replaced.
    if (autoPlay && !tween_.IsActive()) tween_ = Create();
}

void TweenAnimation::Play() {
    if (tween_.IsActive()) {
        tween_.Play();
    } else {
        tween_ = Create();
    }
}

void TweenAnimation::Pause() {
    tween_.Pause();
}

void TweenAnimation::Restart() {
    if (tween_.IsActive()) {
        tween_.Restart();
    } else {
        tween_ = Create();
    }
}

void TweenAnimation::Kill(bool complete) {
    tween_.Kill(complete);
}

void TweenAnimation::OnDestroy() {
    tween_.Kill();
}

}  // namespace Engine
