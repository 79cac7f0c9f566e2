#pragma once
// A handle to one running tween: a value driven from where it is to an end value over time.
//
//     Tween::Scale(label->transform(), 1.2f, 0.1f).SetEase(Ease::OutQuad);
//     fade = Tween::Fade(canvasGroup, 0.0f, 0.2f).SetUpdate(true).OnComplete([this] { Hide(); });
//     fade.Kill();   // safe at any time, also after the tween ended and its slot was reused
//
// Timing: a tween starts counting on the first frame after the one it was made in, so a
// 0.5 s tween made during any step of frame N shows its start value in frame N and its end
// value in frame N + 30 at 60 frames a second. Start values are read when the tween starts
// (after its delay), not when it is made. Scaled tweens follow Time::deltaTime, unscaled ones
// (SetUpdate(true)) Time::unscaledDeltaTime.
//
// Targets: the helpers below set the target (for TweenManager::KillAll/IsTweening/Complete)
// and link the tween to it, so a destroyed target's tweens stop without another setter call.
// For To(), SetTarget(object) does the same.
#include <concepts>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InplaceFunction.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenValue.h"

namespace Engine {

class Transform;
class RectTransform;
class AnimationCurve;

// What the component helpers need of a target: accessors (alpha()/SetAlpha) or a plain
// public field (a canvas group's `alpha`, a graphic's `color`, an image's `fillAmount`).
template <typename T>
concept AlphaTarget = requires(T& t, float a) {
    { t.alpha() } -> std::convertible_to<float>;
    t.SetAlpha(a);
};
template <typename T>
concept AlphaField = requires(T& t) {
    requires std::is_member_object_pointer_v<decltype(&T::alpha)>;
    t.alpha = 0.0f;
};
template <typename T>
concept VolumeTarget = requires(T& t, float v) {
    { t.volume() } -> std::convertible_to<float>;
    t.SetVolume(v);
};
template <typename T>
concept ColorTarget = requires(T& t, Color c) {
    { t.color() } -> std::convertible_to<Color>;
    t.SetColor(c);
};
template <typename T>
concept ColorField = requires(T& t) {
    requires std::is_member_object_pointer_v<decltype(&T::color)>;
    t.color = Color();
};
template <typename T>
concept FillTarget = requires(T& t, float f) {
    { t.fillAmount() } -> std::convertible_to<float>;
    t.SetFillAmount(f);
};
template <typename T>
concept FillField = requires(T& t) {
    requires std::is_member_object_pointer_v<decltype(&T::fillAmount)>;
    t.fillAmount = 0.0f;
};

class Tween {
public:
    using Callback = TweenDetail::Callback;

    Tween() = default;

    // ---- making tweens ------------------------------------------------------------------
    // Any float, int, Vector2, Vector3 or Color property, read and written through the two
    // callables (keep their captures small: up to 48 bytes stay inline).
    template <typename Getter, typename Setter>
    static Tween To(Getter&& getter, Setter&& setter,
                    std::type_identity_t<std::decay_t<std::invoke_result_t<Getter&>>> end, float seconds) {
        using T = std::decay_t<std::invoke_result_t<Getter&>>;
        using Tr = TweenTraits<T>;
        return Make(
            Tr::kind, Tr::components, [g = std::forward<Getter>(getter)]() mutable { return Tr::Pack(g()); },
            [s = std::forward<Setter>(setter)](const TweenValue& v) mutable { s(Tr::Unpack(v)); },
            Tr::Pack(end), seconds);
    }

    // A value from `from` to `to`, handed to `onValue` every frame (counters, custom drawing).
    static Tween Value(float from, float to, float seconds, InplaceFunction<void(float), 48> onValue);
    static Tween Value(int from, int to, float seconds, InplaceFunction<void(int), 48> onValue);
    // Calls `fn` once after `seconds` (scaled unless `unscaled`).
    static Tween DelayedCall(float seconds, Callback fn, bool unscaled = false);

    // Transforms (world position is in canvas units, y down; z of the rotation is the 2D angle).
    static Tween Move(Transform* t, Vector3 world, float seconds);
    static Tween MoveX(Transform* t, float x, float seconds);
    static Tween MoveY(Transform* t, float y, float seconds);
    static Tween LocalMove(Transform* t, Vector3 local, float seconds);
    static Tween LocalMoveX(Transform* t, float x, float seconds);
    static Tween LocalMoveY(Transform* t, float y, float seconds);
    static Tween AnchorPos(RectTransform* t, Vector2 anchored, float seconds);
    static Tween AnchorPosX(RectTransform* t, float x, float seconds);
    static Tween AnchorPosY(RectTransform* t, float y, float seconds);
    static Tween SizeDelta(RectTransform* t, Vector2 size, float seconds);
    static Tween Scale(Transform* t, Vector3 scale, float seconds);
    static Tween Scale(Transform* t, float uniform, float seconds);
    static Tween Rotate(Transform* t, Vector3 euler, float seconds, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* t, Vector3 euler, float seconds, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotateZ(Transform* t, float z, float seconds, RotateMode mode = RotateMode::Fast);
    // Wiggles away by `punch` and back to where it was, `vibrato` swings, backswings scaled by
    // `elasticity` (0..1).
    static Tween PunchScale(Transform* t, Vector3 punch, float seconds, int vibrato = 10,
                            float elasticity = 1);
    static Tween PunchPosition(Transform* t, Vector3 punch, float seconds, int vibrato = 10,
                               float elasticity = 1);
    static Tween PunchRotation(Transform* t, Vector3 punch, float seconds, int vibrato = 10,
                               float elasticity = 1);

    // Components: a canvas group (alpha), an audio source (volume()/SetVolume), otherwise the
    // alpha channel of a graphic's colour.
    template <typename T>
    requires AlphaTarget<T> || AlphaField<T> || VolumeTarget<T> || ColorTarget<T> || ColorField<T>
    static Tween Fade(T* target, float alpha, float seconds) {
        if (!target) return {};
        if constexpr (AlphaTarget<T>) {
            return To([target] { return float(target->alpha()); }, [target](float a) { target->SetAlpha(a); },
                      alpha, seconds)
                .SetTarget(target);
        } else if constexpr (AlphaField<T>) {
            return To([target] { return float(target->alpha); }, [target](float a) { target->alpha = a; },
                      alpha, seconds)
                .SetTarget(target);
        } else if constexpr (VolumeTarget<T>) {
            return To([target] { return float(target->volume()); },
                      [target](float v) { target->SetVolume(v); }, alpha, seconds)
                .SetTarget(target);
        } else if constexpr (ColorTarget<T>) {
            return To([target] { return float(Color(target->color()).a); },
                      [target](float a) {
                          Color c = target->color();
                          c.a = a;
                          target->SetColor(c);
                      },
                      alpha, seconds)
                .SetTarget(target);
        } else {
            return To([target] { return float(target->color.a); }, [target](float a) { target->color.a = a; },
                      alpha, seconds)
                .SetTarget(target);
        }
    }
    // The fill amount of a filled image.
    template <typename T>
    requires FillTarget<T> || FillField<T>
    static Tween Fill(T* target, float amount, float seconds) {
        if (!target) return {};
        if constexpr (FillTarget<T>) {
            return To([target] { return float(target->fillAmount()); },
                      [target](float f) { target->SetFillAmount(f); }, amount, seconds)
                .SetTarget(target);
        } else {
            return To([target] { return float(target->fillAmount); },
                      [target](float f) { target->fillAmount = f; }, amount, seconds)
                .SetTarget(target);
        }
    }
    template <typename T>
    requires ColorTarget<T> || ColorField<T>
    static Tween ColorTo(T* target, Color color, float seconds) {
        if (!target) return {};
        if constexpr (ColorTarget<T>) {
            return To([target] { return Color(target->color()); }, [target](Color c) { target->SetColor(c); },
                      color, seconds)
                .SetTarget(target);
        } else {
            return To([target] { return Color(target->color); }, [target](Color c) { target->color = c; },
                      color, seconds)
                .SetTarget(target);
        }
    }

    // ---- options (chain them right after making the tween) ------------------------------
    Tween SetDelay(float seconds) const;
    Tween SetEase(Ease ease) const;
    // `param`: Back's overshoot, Elastic's amplitude or the flash count; `period`: Elastic's.
    Tween SetEase(Ease ease, float param, float period = 0) const;
    // Time runs through the curve from its first key to its last; values are the eased 0..1.
    Tween SetEase(std::shared_ptr<const AnimationCurve> curve) const;
    // `loops` cycles in all (1 plays once); -1 loops forever.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    Tween SetUpdate(bool unscaled) const;
    // The end value is an offset from the start value.
    Tween SetRelative(bool relative = true) const;
    // Plays from the given end value to the current one, which it jumps to at once.
    Tween From() const;
    template <typename T>
    Tween From(T start) const {
        if (auto* s = Slot(); s && s->kind == TweenTraits<T>::kind) {
            TweenValue v = TweenTraits<T>::Pack(start);
            ApplyFrom(&v);
        }
        return *this;
    }
    Tween OnStart(Callback fn) const;
    Tween OnUpdate(Callback fn) const;
    Tween OnStepComplete(Callback fn) const;
    Tween OnComplete(Callback fn) const;
    // An identity for KillAll/IsTweening/Complete. An Engine::Object also links the tween to
    // its life.
    template <typename T>
    Tween SetTarget(const T* target) const {
        if constexpr (std::is_base_of_v<Object, T>) {
            SetTargetRaw(static_cast<const void*>(target),
                         target ? static_cast<const Object*>(target) : nullptr);
        } else {
            SetTargetRaw(static_cast<const void*>(target), nullptr);
        }
        return *this;
    }
    // The tween dies with `object`, whatever its target.
    Tween SetLink(const Object* object) const;

    // ---- control -----------------------------------------------------------------------
    // Stops the tween. With `complete`, it first jumps to its end and runs OnComplete.
    // Harmless on an ended, killed or empty handle.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }
    void Pause() const;
    void Play() const;
    // Back to the start, playing; the delay runs again.
    void Restart() const;
    bool IsActive() const { return Slot() != nullptr; }
    bool IsPlaying() const;
    float Duration(bool includeLoops = true) const;
    float Elapsed() const;  // seconds since it began, delay included
    void Reset() { *this = Tween{}; }

    bool operator==(const Tween&) const = default;

private:
    friend class Sequence;
    Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    static Tween Make(TweenValueKind kind, int components, TweenDetail::Getter get, TweenDetail::Setter set,
                      TweenValue end, float seconds);
    TweenDetail::TweenSlot* Slot() const;
    void SetTargetRaw(const void* target, const Object* link) const;
    void ApplyFrom(const TweenValue* start) const;

    uint32_t index_ = TweenDetail::kNone;
    uint32_t generation_ = 0;
};

}  // namespace Engine
