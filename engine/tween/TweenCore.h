#pragma once
// Inside the tween manager: pooled tween and sequence records and the world that advances
// them. Game code uses Tween, Sequence and TweenManager; this header is for the library.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InplaceFunction.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenValue.h"

namespace Engine {
class Application;
}

namespace Engine::TweenDetail {

inline constexpr uint32_t kNone = UINT32_MAX;
// Inline room for callbacks, and a little more for getters and setters so that a wrapped
// callback (Tween::Value) still fits.
inline constexpr std::size_t kCallbackBytes = 48;
inline constexpr std::size_t kAccessorBytes = 64;

using Callback = InplaceFunction<void(), kCallbackBytes>;
using Getter = InplaceFunction<TweenValue(), kAccessorBytes>;
using Setter = InplaceFunction<void(const TweenValue&), kAccessorBytes>;

enum class SlotState : uint8_t { Free, Active, Killed };

// What every playable record (tween or sequence) shares.
struct Playable {
    uint32_t generation = 1;
    SlotState state = SlotState::Free;
    bool started = false;
    bool paused = false;
    bool unscaled = false;
    bool finishing = false;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float easeParam = 0, easePeriod = 0;
    std::shared_ptr<const AnimationCurve> curve;
    int64_t delayNs = 0;
    int64_t posNs = 0;  // time since creation's first update, delay included
    int64_t createdFrame = 0;
    int64_t completedCycles = 0;
    const void* target = nullptr;
    std::shared_ptr<ObjectControl> link;
    Callback onStart, onUpdate, onStepComplete, onComplete;

    bool LinkDead() const { return link && !link->object; }
    void ResetCommon();
};

struct TweenSlot : Playable {
    bool nested = false;
    bool hasStart = false;  // From() gave the start value
    bool relative = false;
    bool shortestAngles = false;
    bool punch = false;
    int vibrato = 10;
    float elasticity = 1;
    TweenValueKind kind = TweenValueKind::Float;
    uint8_t components = 1;
    int64_t durationNs = 0;
    TweenValue start, end, change;
    Getter get;
    Setter set;
};

struct SequenceItem {
    bool isCallback = false;
    int64_t at = 0;
    int64_t length = 0;
    uint32_t tween = kNone;
    uint32_t tweenGeneration = 0;
    int64_t lastTime = -1;  // child time last applied; -1 before the child first started
    bool fired = false;
    Callback callback;
};

struct SequenceSlot : Playable {
    int64_t cycleNs = 0;
    int64_t lastInsertAt = 0;
    int64_t renderedCycle = -1;
    int64_t lastP = 0;
    std::vector<SequenceItem> items;
};

struct ActiveEntry {
    bool sequence;
    uint32_t index;
    uint32_t generation;
};

struct AttachToken;

// One application's tweens (a part of its SharedState), advanced in that application's frames.
class TweenWorld {
public:
    // The current application's world.
    static TweenWorld& Current();
    TweenWorld() = default;
    ~TweenWorld();
    TweenWorld(const TweenWorld&) = delete;
    TweenWorld& operator=(const TweenWorld&) = delete;

    void SetCapacity(int tweens, int sequences);
    int TweenCapacity() const { return tweenCapacity_; }
    int SequenceCapacity() const { return sequenceCapacity_; }
    void Attach(Application& app);
    void EnsureAttached();
    void Detached(AttachToken* token);
    bool AttachedTo(const Application* app) const { return app_ == app && app_ != nullptr; }
    bool Attached() const { return token_ != nullptr; }

    // Creation. The returned index/generation make the handle.
    uint32_t CreateTween(TweenValueKind kind, int components, Getter get, Setter set, TweenValue end,
                         float seconds);
    uint32_t CreateSequence();

    TweenSlot* FindTween(uint32_t index, uint32_t generation);
    SequenceSlot* FindSequence(uint32_t index, uint32_t generation);
    TweenSlot& TweenAt(uint32_t index) { return tweens_[index]; }
    SequenceSlot& SequenceAt(uint32_t index) { return sequences_[index]; }

    void KillTween(uint32_t index, bool complete);
    void KillSequence(uint32_t index, bool complete);
    void RestartTween(uint32_t index);
    void ApplyFrom(uint32_t index, const TweenValue* from);
    void Add(uint32_t sequence, int64_t at, uint32_t tween, bool join, bool append);
    void AddCallback(uint32_t sequence, int64_t at, bool append, Callback fn);
    void PrependInterval(uint32_t sequence, int64_t ns);
    void AppendInterval(uint32_t sequence, int64_t ns);

    int KillAll(const void* target, bool complete);
    int KillEverything();
    bool IsTweening(const void* target) const;
    int ActiveTweens() const;
    int ActiveSequences() const;
    TweenManager::Outlook Look() const;

    // Step 4 of a frame. `frame` skips what was created during this frame (-1 skips nothing).
    void Advance(int64_t scaledNs, int64_t unscaledNs, int64_t frame);

    Ease defaultEase = Ease::OutQuad;

private:
    friend struct DepthGuard;
    void GrowTweens();
    void GrowSequences();
    void Release(bool sequence, uint32_t index);
    void Recycle(const ActiveEntry& e);
    void FlushRecycles();
    void AdvanceTween(uint32_t index, int64_t dt);
    void AdvanceSequence(uint32_t index, int64_t dt);
    bool RenderTween(uint32_t index, int64_t pos, bool callbacks);
    bool RenderSequence(uint32_t index, int64_t pos);
    bool PlayTo(uint32_t index, int64_t p, bool forward);
    bool RenderNested(uint32_t index, SequenceItem& item, int64_t ct);
    void Rewind(uint32_t index);
    void StartTween(TweenSlot& s);
    void Apply(TweenSlot& s, int64_t cycle, double u);
    int64_t EndPosition(const Playable& p, int64_t cycleNs) const;

    std::deque<TweenSlot> tweens_;  // deque: slots never move while callbacks run
    std::deque<SequenceSlot> sequences_;
    std::vector<uint32_t> freeTweens_, freeSequences_;
    std::vector<ActiveEntry> active_;
    std::vector<ActiveEntry> pendingRecycle_;
    int tweenCapacity_ = 0, sequenceCapacity_ = 0;
    bool warnedTweens_ = false, warnedSequences_ = false;
    int depth_ = 0;
    Application* app_ = nullptr;
    AttachToken* token_ = nullptr;
    int participant_ = -1;
};

}  // namespace Engine::TweenDetail
