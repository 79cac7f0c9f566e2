#pragma once
// A handle to a timeline of tweens, intervals and callbacks that plays as one:
//
//     pulse = Sequence::Create()
//                 .Append(Tween::Scale(coin, 1.2f, 0.15f))
//                 .Append(Tween::Scale(coin, 1.0f, 0.08f))
//                 .SetDelay(delay);
//
// Build it in the frame you make it: once it has started, it takes no new children. Tweens
// given to a sequence belong to it (their own SetUpdate is ignored; a tween looping forever
// plays once). A child tween reads its start value when the timeline reaches it, so an
// appended tween continues from where the one before left the value. Killed children (their
// target destroyed, KillAll on their target, Kill on their handle) drop out; the rest plays on.
// Sequences loop with Restart or Yoyo (Incremental plays as Restart). Kill(true) plays the
// rest of the timeline at once, callbacks included, then runs OnComplete.
#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Sequence {
public:
    using Callback = TweenDetail::Callback;

    Sequence() = default;
    static Sequence Create();

    Sequence Append(Tween tween) const;
    // Starts with the tween appended or inserted last.
    Sequence Join(Tween tween) const;
    Sequence Insert(float atSeconds, Tween tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence PrependInterval(float seconds) const;
    Sequence AppendCallback(Callback fn) const;
    Sequence InsertCallback(float atSeconds, Callback fn) const;

    Sequence SetDelay(float seconds) const;
    Sequence SetLoops(int loops, LoopType type = LoopType::Restart) const;
    Sequence SetEase(Ease ease) const;
    Sequence SetUpdate(bool unscaled) const;
    Sequence OnStart(Callback fn) const;
    Sequence OnUpdate(Callback fn) const;
    Sequence OnStepComplete(Callback fn) const;
    Sequence OnComplete(Callback fn) const;
    template <typename T>
    Sequence SetTarget(const T* target) const {
        if constexpr (std::is_base_of_v<Object, T>) {
            SetTargetRaw(static_cast<const void*>(target),
                         target ? static_cast<const Object*>(target) : nullptr);
        } else {
            SetTargetRaw(static_cast<const void*>(target), nullptr);
        }
        return *this;
    }
    Sequence SetLink(const Object* object) const;

    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }
    void Pause() const;
    void Play() const;
    bool IsActive() const { return Slot() != nullptr; }
    bool IsPlaying() const;
    float Duration(bool includeLoops = true) const;
    float Elapsed() const;
    void Reset() { *this = Sequence{}; }

    bool operator==(const Sequence&) const = default;

private:
    Sequence(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    TweenDetail::SequenceSlot* Slot() const;
    Sequence Add(int64_t at, Tween tween, bool join, bool append) const;
    void SetTargetRaw(const void* target, const Object* link) const;

    uint32_t index_ = TweenDetail::kNone;
    uint32_t generation_ = 0;
};

}  // namespace Engine
