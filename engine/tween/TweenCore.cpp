/*
 * Runs the tween engine's records: fixed pools of tween and sequence slots reached by index and
 * generation, moved on once a frame by the application's Late phase. Advance walks the list of
 * active entries and hands each top-level record its scaled or unscaled time; the record turns its
 * position into a cycle and a fraction, eases that and calls the setter. A sequence maps its own
 * time onto its children and renders them itself. User callbacks may kill or create records at
 * nearly every step, so code saves a slot's generation before a call and stops if it has changed
 * after. Releasing a slot ends it at once, while clearing its callables waits until the outermost
 * depth guard is gone.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SharedState.h"
#include "engine/core/Time.h"

namespace Engine::TweenDetail {
namespace {
// Stands for a length without end. SatAdd sticks at this value, so adding a delay or a frame's
// time to it cannot wrap to a negative position.
constexpr int64_t kForever = std::numeric_limits<int64_t>::max();
constexpr int kDefaultTweens = 200;
constexpr int kDefaultSequences = 50;
constexpr int kItemsPerSequence = 8;

// Tests by subtraction so the sum itself cannot overflow; this relies on b not being negative.
int64_t SatAdd(int64_t a, int64_t b) {
    return a > kForever - b ? kForever : a + b;
}

// Zero-based cycle and how far through it, 0 to 1.
struct CyclePos {
    int64_t cycle;
    double frac;
};

// Where time `t` (after the delay) falls: an exact cycle boundary counts as the end of the
// cycle before it, so the last frame shows the end value.
CyclePos Locate(int64_t t, int64_t cycleNs, int loops) {
    CyclePos c{0, 1.0};
    // A cycle without length has no fraction to compute: it shows the end of its last cycle, so 3
    // loops give cycle 2 at 1.0.
    if (cycleNs <= 0) {
        c.cycle = loops > 0 ? loops - 1 : 0;
        return c;
    }
    c.cycle = t / cycleNs;
    int64_t rem = t % cycleNs;
    c.frac = double(rem) / double(cycleNs);
    // With a cycle of 100, t = 250 gives cycle 2 at 0.5, but t = 200 gives cycle 1 at 1.0 instead
    // of cycle 2 at 0. Time 0 is left as cycle 0 at 0, as no cycle comes before it.
    if (rem == 0 && c.cycle > 0) {
        c.cycle--;
        c.frac = 1.0;
    }
    if (loops > 0 && c.cycle >= loops) {
        c.cycle = loops - 1;
        c.frac = 1.0;
    }
    return c;
}

// The delay counts once, ahead of the first cycle, and is not repeated for later loops.
int64_t Total(const Playable& p, int64_t cycleNs) {
    if (p.loops < 0) return kForever;
    return SatAdd(p.delayNs, cycleNs * p.loops);
}

// Counts whole cycles behind `pos`, for the step callbacks. Unlike Locate, an exact boundary
// belongs to the finished side: 200 into cycles of 100 is 2 completed, while Locate still shows
// cycle 1.
int64_t CompletedCycles(const Playable& p, int64_t cycleNs, int64_t pos) {
    if (pos < p.delayNs) return 0;
    if (cycleNs <= 0) return p.loops > 0 ? p.loops : 1;
    int64_t n = (pos - p.delayNs) / cycleNs;
    return p.loops > 0 ? std::min<int64_t>(n, p.loops) : n;
}

float Eased(const Playable& p, double u) {
    // A curve with keys wins over the ease. The fraction is spread over its key times: with keys
    // from 1 to 3, u = 0.25 is evaluated at 1.5.
    if (p.curve && p.curve->length() > 0) {
        float a = p.curve->StartTime(), b = p.curve->EndTime();
        return p.curve->Evaluate(a + float(u) * (b - a));
    }
    return EvaluateEase(p.ease, float(u), p.easeParam, p.easePeriod);
}

// A decaying wiggle that starts and ends at 0: `vibrato` swings, the backswings scaled by
// `elasticity`.
double PunchShape(double t, int vibrato, float elasticity) {
    if (t <= 0 || t >= 1) return 0;
    const double n = std::max(1, vibrato);
    // Each swing is half a sine wave, shrinking linearly towards the end. With vibrato 2 at t =
    // 0.75 the sine is -1 and the decay 0.25, giving -0.25; elasticity 0.5 halves that to -0.125.
    double s = std::sin(3.14159265358979323846 * n * t) * (1 - t);
    return s < 0 ? s * std::clamp(elasticity, 0.0f, 1.0f) : s;
}

// Brings an angle difference into -180..180, the shorter way round: 350 becomes -10, -270 becomes
// 90, and 180 stays 180.
double WrapAngle(double d) {
    d = std::fmod(d, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}
}  // namespace

// Callbacks may kill anything, including the record whose callback is running: recycling
// (which destroys the callables) waits until no callback is on the stack.
struct DepthGuard {
    TweenWorld& w;
    explicit DepthGuard(TweenWorld& world) : w(world) { ++w.depth_; }
    ~DepthGuard() {
        // Guards nest when a callback kills or completes another record; the outermost one brings
        // the count to zero and does the recycling for them all.
        if (--w.depth_ == 0) w.FlushRecycles();
    }
};

// Rides in the application's frame participant: when the application drops it, the world
// hears that its application is gone. The world clears `world` if it goes first.
struct AttachToken {
    TweenWorld* world = nullptr;
    ~AttachToken() {
        if (world) world->Detached(this);
    }
};

// Leaves state, generation, ease and createdFrame alone. The generation must survive reuse, since
// it is what makes old handles fail to match.
void Playable::ResetCommon() {
    started = paused = unscaled = finishing = false;
    loops = 1;
    loopType = LoopType::Restart;
    easeParam = easePeriod = 0;
    curve.reset();
    delayNs = posNs = completedCycles = 0;
    target = nullptr;
    link.reset();
    onStart = nullptr;
    onUpdate = nullptr;
    onStepComplete = nullptr;
    onComplete = nullptr;
}

TweenWorld& TweenWorld::Current() {
    return SharedState::Current().Get<TweenWorld>();
}

TweenWorld::~TweenWorld() {
    // The token lives in the application's participant and may outlast this world, so it must
    // forget the world here or its closure and destructor would call into a destroyed object.
    if (token_) token_->world = nullptr;
}

// Pools only grow: asking for fewer slots than exist keeps the present ones, so indices held by
// handles stay in range.
void TweenWorld::SetCapacity(int tweens, int sequences) {
    tweens = std::max(tweens, 1);
    sequences = std::max(sequences, 1);
    while (int(tweens_.size()) < tweens) {
        freeTweens_.reserve(tweens);
        tweens_.emplace_back();
        freeTweens_.push_back(uint32_t(tweens_.size() - 1));
    }
    while (int(sequences_.size()) < sequences) {
        freeSequences_.reserve(sequences);
        sequences_.emplace_back().items.reserve(kItemsPerSequence);
        freeSequences_.push_back(uint32_t(sequences_.size() - 1));
    }
    // Free slots are taken from the back: keep low indices first for readable traces.
    std::sort(freeTweens_.begin(), freeTweens_.end(), std::greater<>());
    std::sort(freeSequences_.begin(), freeSequences_.end(), std::greater<>());
    tweenCapacity_ = int(tweens_.size());
    sequenceCapacity_ = int(sequences_.size());
    // Sets aside one entry per slot in both lists, so filling them up to that number needs no
    // further allocation.
    active_.reserve(tweens_.size() + sequences_.size());
    pendingRecycle_.reserve(tweens_.size() + sequences_.size());
    EnsureAttached();
}

void TweenWorld::GrowTweens() {
    // The first tween made without an earlier SetCapacity builds the default pools quietly. After
    // that a full pool doubles, for example 200 to 400, and the log mentions it the first time
    // only.
    if (tweenCapacity_ == 0) {
        SetCapacity(kDefaultTweens, std::max(sequenceCapacity_, kDefaultSequences));
        return;
    }
    int grown = tweenCapacity_ * 2;
    if (!warnedTweens_) {
        warnedTweens_ = true;
        Log::Warningf("Tween", "more than {} tweens at once: capacity raised to {}", tweenCapacity_, grown);
    }
    SetCapacity(grown, sequenceCapacity_);
}

void TweenWorld::GrowSequences() {
    if (sequenceCapacity_ == 0) {
        SetCapacity(std::max(tweenCapacity_, kDefaultTweens), kDefaultSequences);
        return;
    }
    int grown = sequenceCapacity_ * 2;
    if (!warnedSequences_) {
        warnedSequences_ = true;
        Log::Warningf("Tween", "more than {} sequences at once: capacity raised to {}", sequenceCapacity_,
                      grown);
    }
    SetCapacity(tweenCapacity_, grown);
}

void TweenWorld::Attach(Application& app) {
    if (app_ == &app && token_) return;
    if (app_ && participant_ >= 0) {
        // Still alive (its token is): leave it cleanly before following the new one.
        Application* old = app_;
        app_ = nullptr;
        // Must come before the participant is removed: that drops the closure and its token, and a
        // token still tied to this world would report the application as gone, which ends
        // everything playing.
        token_->world = nullptr;
        token_ = nullptr;
        old->RemoveParticipant(participant_);
    }
    auto token = std::make_shared<AttachToken>();
    token->world = this;
    // A plain pointer that only watches: the closure below holds the shared ownership once this
    // function returns, so the token's life follows the participant's.
    token_ = token.get();
    app_ = &app;
    Application* a = &app;
    participant_ = app.AddParticipant(FramePhase::Late, [token, a] {
        const TimeState& t = a->TimeData();
        if (token->world) token->world->Advance(t.deltaScaledNs, t.deltaUnscaledNs, t.frameCount);
    });
}

// Called whenever a record is made or capacity is set, so a world made before its application
// attaches later. Until then nothing advances.
void TweenWorld::EnsureAttached() {
    if (token_) return;
    Application* app = Application::Current();
    if (app && app->Shared().Find<TweenWorld>() == this) Attach(*app);  // only the application it serves
}

void TweenWorld::Detached(AttachToken* token) {
    // A token already given up no longer matches, so its late end cannot detach the world from a
    // newer application.
    if (token != token_) return;
    token_ = nullptr;
    app_ = nullptr;
    participant_ = -1;
    // The application's world is gone: what ran in it ends without touching anything.
    KillEverything();
}

// Takes a free slot and fills in what ResetCommon leaves out. The returned index identifies the
// tween only together with the slot's present generation. The getter is not called here;
// StartTween or ApplyFrom does that.
uint32_t TweenWorld::CreateTween(TweenValueKind kind, int components, Getter get, Setter set, TweenValue end,
                                 float seconds) {
    EnsureAttached();
    if (freeTweens_.empty()) GrowTweens();
    uint32_t index = freeTweens_.back();
    freeTweens_.pop_back();
    TweenSlot& s = tweens_[index];
    s.ResetCommon();
    s.state = SlotState::Active;
    s.ease = defaultEase;
    // Advance compares this with the current frame and passes over a record in the frame that made
    // it.
    s.createdFrame = Time::frameCount();
    s.nested = s.hasStart = s.relative = s.shortestAngles = s.punch = false;
    s.vibrato = 10;
    s.elasticity = 1;
    s.kind = kind;
    s.components = uint8_t(components);
    s.durationNs = Time::ToNanoseconds(seconds);
    s.start = s.change = TweenValue{};
    s.end = end;
    s.get = std::move(get);
    s.set = std::move(set);
    active_.push_back({false, index, s.generation});
    return index;
}

uint32_t TweenWorld::CreateSequence() {
    EnsureAttached();
    if (freeSequences_.empty()) GrowSequences();
    uint32_t index = freeSequences_.back();
    freeSequences_.pop_back();
    SequenceSlot& q = sequences_[index];
    q.ResetCommon();
    q.state = SlotState::Active;
    // Sequences ignore defaultEase: any other ease here would bend the whole timeline on top of
    // the children's own eases.
    q.ease = Ease::Linear;
    q.createdFrame = Time::frameCount();
    q.cycleNs = q.lastInsertAt = q.lastP = 0;
    // Minus one means nothing has been rendered yet; RenderSequence turns it into cycle 0 on its
    // first pass.
    q.renderedCycle = -1;
    q.items.clear();
    active_.push_back({true, index, q.generation});
    return index;
}

// Resolves a handle, giving null once its record has ended. A handle holding slot 7 at generation
// 3 stops matching when Release moves the slot to 4, even after the slot is in use again.
TweenSlot* TweenWorld::FindTween(uint32_t index, uint32_t generation) {
    if (index >= tweens_.size()) return nullptr;
    TweenSlot& s = tweens_[index];
    return s.state == SlotState::Active && s.generation == generation ? &s : nullptr;
}

SequenceSlot* TweenWorld::FindSequence(uint32_t index, uint32_t generation) {
    if (index >= sequences_.size()) return nullptr;
    SequenceSlot& q = sequences_[index];
    return q.state == SlotState::Active && q.generation == generation ? &q : nullptr;
}

// Ends a record in two steps. State and generation change at once, so handles and running code see
// it as gone; the callables stay until Recycle, because one of them may be the function now
// executing. Releasing a second time does nothing.
void TweenWorld::Release(bool sequence, uint32_t index) {
    Playable& p = sequence ? static_cast<Playable&>(sequences_[index]) : tweens_[index];
    if (p.state != SlotState::Active) return;
    p.state = SlotState::Killed;
    ActiveEntry e{sequence, index, p.generation};
    p.generation++;
    // Children belong to their sequence and are not advanced by themselves, so they end with it.
    // Those already killed fail the generation check and are skipped.
    if (sequence) {
        for (SequenceItem& item : sequences_[index].items)
            if (!item.isCallback && FindTween(item.tween, item.tweenGeneration)) Release(false, item.tween);
    }
    if (depth_ == 0) {
        Recycle(e);
    } else {
        pendingRecycle_.push_back(e);
    }
}

void TweenWorld::Recycle(const ActiveEntry& e) {
    if (e.sequence) {
        SequenceSlot& q = sequences_[e.index];
        q.ResetCommon();
        q.items.clear();
        q.state = SlotState::Free;
        freeSequences_.push_back(e.index);
    } else {
        TweenSlot& s = tweens_[e.index];
        s.ResetCommon();
        s.get = nullptr;
        s.set = nullptr;
        s.state = SlotState::Free;
        // The slot goes on the free list last. Clearing the callables runs destructors of captured
        // objects, and a record made from one of them must not be given this half-cleared slot.
        freeTweens_.push_back(e.index);
    }
}

void TweenWorld::FlushRecycles() {
    // Index loop: recycling runs destructors of captures, which may not add records, but
    // stay safe if they do.
    for (size_t i = 0; i < pendingRecycle_.size(); ++i) Recycle(pendingRecycle_[i]);
    pendingRecycle_.clear();
}

int64_t TweenWorld::EndPosition(const Playable& p, int64_t cycleNs) const {
    if (p.loops >= 0) return Total(p, cycleNs);
    // Forever: the end of the cycle now playing.
    int64_t cycle = p.posNs > p.delayNs && cycleNs > 0 ? Locate(p.posNs - p.delayNs, cycleNs, -1).cycle : 0;
    // With delay 50, cycle 100 and position 300, cycle 2 is playing, so the end is 50 + 100 * 3 =
    // 350.
    return p.delayNs + cycleNs * (cycle + 1);
}

// Ends a tween, first jumping to its end if `complete`. That path runs OnComplete but no
// OnStepComplete. After each call out, a changed generation means the tween was already released,
// so the function returns without releasing again.
void TweenWorld::KillTween(uint32_t index, bool complete) {
    TweenSlot& s = tweens_[index];
    if (s.state != SlotState::Active) return;
    // The finishing flag stops recursion: a Kill(true) from the tween's own OnComplete finds it
    // set and goes straight to Release.
    if (complete && !s.finishing) {
        s.finishing = true;
        const uint32_t gen = s.generation;
        DepthGuard guard(*this);
        int64_t end = EndPosition(s, s.durationNs);
        // A child completed by itself skips its OnStart and OnUpdate but still runs OnComplete.
        // The sequence plays on without it.
        if (s.nested) {
            if (!RenderTween(index, end, false) || s.generation != gen) return;
        } else {
            s.posNs = end;
            if (!RenderTween(index, end, true) || s.generation != gen) return;
            if (s.onUpdate) s.onUpdate();
            if (s.generation != gen) return;
        }
        if (s.onComplete) s.onComplete();
        if (s.generation != gen) return;
    }
    Release(false, index);
}

void TweenWorld::KillSequence(uint32_t index, bool complete) {
    SequenceSlot& q = sequences_[index];
    if (q.state != SlotState::Active) return;
    if (complete && !q.finishing) {
        q.finishing = true;
        const uint32_t gen = q.generation;
        DepthGuard guard(*this);
        int64_t end = EndPosition(q, q.cycleNs);
        q.posNs = end;
        // OnStart runs before any child is rendered, as in AdvanceSequence, even if the kill comes
        // while the delay is still running.
        if (!q.started) {
            q.started = true;
            if (q.onStart) q.onStart();
            if (q.generation != gen) return;
        }
        // Plays what is left of the timeline, which fires its remaining callbacks on the way.
        if (!RenderSequence(index, end) || q.generation != gen) return;
        if (q.onUpdate) q.onUpdate();
        if (q.generation != gen) return;
        if (q.onComplete) q.onComplete();
        if (q.generation != gen) return;
    }
    Release(true, index);
}

void TweenWorld::StartTween(TweenSlot& s) {
    s.started = true;
    // ApplyFrom may have fixed the start already; otherwise it is read now. A relative end then
    // becomes absolute: start 2 with end 3 gives end 5. For a punch, `end` holds the size of the
    // swing, not a destination, so it is left as it is.
    if (!s.hasStart) {
        s.start = s.get();
        if (s.relative && !s.punch)
            for (int i = 0; i < s.components; ++i) s.end.v[i] += s.start.v[i];
    }
    // Moves the end to the nearest equal angle: from 350 to 10 the difference -340 wraps to 20, so
    // the end becomes 370 and the tween turns 20 degrees forwards.
    if (s.shortestAngles && !s.punch)
        for (int i = 0; i < s.components; ++i)
            s.end.v[i] = s.start.v[i] + WrapAngle(s.end.v[i] - s.start.v[i]);
    for (int i = 0; i < s.components; ++i) s.change.v[i] = s.end.v[i] - s.start.v[i];
}

void TweenWorld::Apply(TweenSlot& s, int64_t cycle, double u) {
    TweenValue v;
    if (s.punch) {
        // A punch adds a share of `end` to the start. The ease shapes the time fed to the wiggle,
        // and the loop type plays no part.
        const double f = PunchShape(Eased(s, u), s.vibrato, s.elasticity);
        for (int i = 0; i < s.components; ++i) v.v[i] = s.start.v[i] + s.end.v[i] * f;
    } else {
        // Odd Yoyo cycles run the eased motion in reverse, retracing the forward path instead of
        // easing anew from the end.
        const bool backward = s.loopType == LoopType::Yoyo && cycle % 2 == 1;
        const double e = backward ? Eased(s, 1 - u) : Eased(s, u);
        // Each Incremental cycle is shifted by one whole change: start 0, change 10, cycle 2,
        // halfway eased gives 10 * 2.5 = 25.
        const double offset = s.loopType == LoopType::Incremental ? double(cycle) : 0.0;
        for (int i = 0; i < s.components; ++i) v.v[i] = s.start.v[i] + s.change.v[i] * (offset + e);
        // Land exactly on the end, whatever the float error of the ease.
        if (!backward && u >= 1 && s.loopType != LoopType::Incremental)
            for (int i = 0; i < s.components; ++i) v.v[i] = s.end.v[i];
    }
    if (s.kind == TweenValueKind::Int) v.v[0] = std::round(v.v[0]);
    s.set(v);
}

// Shows the tween at `pos`, starting it if the delay is over. False means the tween has ended,
// through a dead link or a kill from the setter or OnStart, and the caller must stop using it.
bool TweenWorld::RenderTween(uint32_t index, int64_t pos, bool callbacks) {
    TweenSlot& s = tweens_[index];
    const uint32_t gen = s.generation;
    // Checked before the getter or setter runs, since both may reach into the linked object.
    if (s.LinkDead()) {
        Release(false, index);
        return false;
    }
    if (pos < s.delayNs) {
        // Rewound into the delay (a sequence looping): show the start again.
        if (s.started) Apply(s, 0, 0);
        return s.generation == gen;
    }
    if (!s.started) {
        // Start values are read before OnStart runs, so a change that callback makes to the
        // property does not alter the start.
        StartTween(s);
        if (callbacks && s.onStart) {
            s.onStart();
            if (s.generation != gen) return false;
        }
    }
    CyclePos c = Locate(pos - s.delayNs, s.durationNs, s.loops);
    Apply(s, c.cycle, c.frac);
    return s.generation == gen;
}

// The tween stays marked as started: the start values first read are used again and OnStart does
// not run twice. Children are refused because their sequence sets their time.
void TweenWorld::RestartTween(uint32_t index) {
    TweenSlot& s = tweens_[index];
    if (s.state != SlotState::Active || s.nested) return;
    s.posNs = 0;
    s.completedCycles = 0;
    s.paused = false;
    if (s.started) {
        DepthGuard guard(*this);
        Apply(s, 0, 0);
    }
}

void TweenWorld::ApplyFrom(uint32_t index, const TweenValue* from) {
    TweenSlot& s = tweens_[index];
    if (s.state != SlotState::Active || s.started) return;
    DepthGuard guard(*this);
    TweenValue current = s.get();
    // Without a given start, the ends swap: the old end becomes the start and the current value
    // the end. If relative, current 5 and end 3 play from 8 to 5.
    TweenValue start = from ? *from : s.end;
    if (s.relative)
        for (int i = 0; i < s.components; ++i) start.v[i] += current.v[i];
    // Tells StartTween to keep this start instead of reading the property again.
    s.hasStart = true;
    s.start = start;
    if (!from) s.end = current;
    s.relative = false;
    if (s.kind == TweenValueKind::Int) start.v[0] = std::round(start.v[0]);
    if (!s.LinkDead()) s.set(start);
}

void TweenWorld::AdvanceTween(uint32_t index, int64_t dt) {
    TweenSlot& s = tweens_[index];
    const uint32_t gen = s.generation;
    if (s.paused) return;
    if (s.LinkDead()) {
        Release(false, index);
        return;
    }
    const int64_t total = Total(s, s.durationNs);
    // Stops exactly at the total, so a long frame still renders the final value before the tween
    // ends.
    const int64_t next = std::min(total, SatAdd(s.posNs, dt));
    // A tween without delay must start even if no time has passed, and a zero-length one would
    // otherwise stay at position 0 and never complete. Once started, an unchanged position is not
    // rendered again.
    const bool needStart = !s.started && next >= s.delayNs;
    if (next == s.posNs && !needStart) return;
    s.posNs = next;
    if (!RenderTween(index, next, true)) return;
    if (!s.started) return;  // still waiting out its delay
    if (s.onUpdate) {
        s.onUpdate();
        if (s.generation != gen) return;
    }
    const int64_t cycles = CompletedCycles(s, s.durationNs, next);
    // Limits the step callbacks after a large jump: with 100 cycles newly completed, counting
    // resumes at 84 and 16 calls are made.
    if (cycles - s.completedCycles > 16) s.completedCycles = cycles - 16;
    while (s.completedCycles < cycles) {
        s.completedCycles++;
        if (s.onStepComplete) {
            s.onStepComplete();
            if (s.generation != gen) return;
        }
    }
    if (next >= total) {
        // Set before OnComplete so that a Kill(true) made inside it does not run OnComplete again.
        s.finishing = true;
        if (s.onComplete) {
            s.onComplete();
            if (s.generation != gen) return;
        }
        Release(false, index);
    }
}

// Renders one child at its local time `ct`. False means the sequence itself has ended; a child
// that is gone or dies here still gives true, so the rest plays on. The sequence's generation is
// checked after each call out, since a child's callback may kill its parent.
bool TweenWorld::RenderNested(uint32_t seqIndex, SequenceItem& item, int64_t ct) {
    const uint32_t seqGen = sequences_[seqIndex].generation;
    TweenSlot* s = FindTween(item.tween, item.tweenGeneration);
    if (!s) return true;
    const int64_t prev = item.lastTime;
    item.lastTime = ct;
    const bool wasStarted = s->started;
    if (!RenderTween(item.tween, ct, true)) return sequences_[seqIndex].generation == seqGen;
    if (sequences_[seqIndex].generation != seqGen) return false;
    s->posNs = ct;
    // The child is still in its own delay, so it has nothing to update.
    if (!wasStarted && !s->started) return true;
    if (s->onUpdate) s->onUpdate();
    if (sequences_[seqIndex].generation != seqGen) return false;
    // Fires on crossing the end forwards: with length 100, going from 90 to 100 does, while
    // playing back from 100 to 60 does not. The child is not released here, as a looping sequence
    // needs it again.
    if (ct >= item.length && prev < item.length && s->generation == item.tweenGeneration && s->onComplete)
        s->onComplete();
    return sequences_[seqIndex].generation == seqGen;
}

// Moves the children and callbacks from the last position to `p` within one cycle. False means the
// sequence ended on the way.
bool TweenWorld::PlayTo(uint32_t index, int64_t p, bool forward) {
    SequenceSlot& q = sequences_[index];
    const uint32_t gen = q.generation;
    // The count and the item references hold through the callbacks: a started sequence takes no
    // new items, and a killed one keeps its items until the depth guard lets it be recycled.
    const size_t n = q.items.size();
    for (size_t k = 0; k < n; ++k) {
        SequenceItem& item = q.items[forward ? k : n - 1 - k];
        if (item.isCallback) {
            // Playing back from 100 to 60, a callback at 80 is due, but one at 100 is not, since
            // it sits at the turning point and has run in the forward cycle.
            const bool due =
                forward ? (!item.fired && item.at <= p) : (!item.fired && item.at >= p && item.at < q.lastP);
            if (!due) continue;
            item.fired = true;
            if (item.callback) item.callback();
            if (q.generation != gen) return false;
            continue;
        }
        // A negative lastTime marks a child not reached yet. It waits until forward play gets to
        // it, so its start value is read at that moment.
        if (item.lastTime < 0 && (!forward || p < item.at)) continue;
        const int64_t ct = std::clamp<int64_t>(p - item.at, 0, item.length);
        // A child resting at its start or end is not written again; otherwise it would overwrite
        // the value a later child is driving.
        if (ct == item.lastTime) continue;
        if (!RenderNested(index, item, ct)) return false;
    }
    q.lastP = p;
    return true;
}

void TweenWorld::Rewind(uint32_t index) {
    SequenceSlot& q = sequences_[index];
    // Last child first, so that where several children drive one value the first one's start wins.
    for (size_t k = q.items.size(); k-- > 0;) {
        SequenceItem& item = q.items[k];
        item.fired = false;
        if (item.isCallback || item.lastTime <= 0) continue;
        if (TweenSlot* s = FindTween(item.tween, item.tweenGeneration); s && s->started) {
            // Zero, not negative: the child has been played and keeps its start values in later
            // cycles. It also lets the end be crossed again, so OnComplete runs once more.
            item.lastTime = 0;
            s->posNs = 0;
            if (!s->LinkDead()) Apply(*s, 0, 0);
        }
    }
    q.lastP = 0;
}

// Brings the timeline to `pos`, finishing every crossed cycle up to a limit so that children reach
// their ends and callbacks are not lost. False means the sequence ended meanwhile.
bool TweenWorld::RenderSequence(uint32_t index, int64_t pos) {
    SequenceSlot& q = sequences_[index];
    const uint32_t gen = q.generation;
    if (pos < q.delayNs) return true;
    CyclePos c = Locate(pos - q.delayNs, q.cycleNs, q.loops);
    auto forwardOf = [&](int64_t cycle) { return q.loopType != LoopType::Yoyo || cycle % 2 == 0; };
    if (q.renderedCycle < 0) {
        q.renderedCycle = 0;
        q.lastP = 0;
    }
    int guard = 0;
    while (q.renderedCycle < c.cycle) {
        // Finish the cycle that was playing, then begin the next one.
        if (!PlayTo(index, forwardOf(q.renderedCycle) ? q.cycleNs : 0, forwardOf(q.renderedCycle)))
            return false;
        // After three finished cycles, a long jump skips to the target: from cycle 0 to 10, cycles
        // 0, 1 and 2 are played out and the rest passed over.
        if (++guard > 2) q.renderedCycle = c.cycle - 1;
        q.renderedCycle++;
        if (forwardOf(q.renderedCycle)) {
            Rewind(index);
        } else {
            // A backward cycle begins where the forward one stopped, so the children stay at their
            // ends and just the callbacks are armed again.
            for (SequenceItem& item : q.items) item.fired = false;
            q.lastP = q.cycleNs;
        }
        if (q.generation != gen) return false;
    }
    const bool forward = forwardOf(c.cycle);
    const double u = forward ? c.frac : 1 - c.frac;
    // A Linear timeline skips Eased, which goes through float and would round long nanosecond
    // positions.
    double eased = q.ease == Ease::Linear && !q.curve ? u : Eased(q, u);
    // Makes the cycle reach its full length whatever the ease returns, so callbacks placed at the
    // very end are due.
    if (u >= 1) eased = 1;
    const int64_t p = int64_t(std::llround(eased * double(q.cycleNs)));
    return PlayTo(index, p, forward);
}

void TweenWorld::AdvanceSequence(uint32_t index, int64_t dt) {
    SequenceSlot& q = sequences_[index];
    const uint32_t gen = q.generation;
    if (q.paused) return;
    if (q.LinkDead()) {
        Release(true, index);
        return;
    }
    // An empty sequence set to loop forever has no time to pass through and would stay active
    // without end; as one cycle it completes.
    if (q.loops < 0 && q.cycleNs == 0) q.loops = 1;
    const int64_t total = Total(q, q.cycleNs);
    const int64_t next = std::min(total, SatAdd(q.posNs, dt));
    const bool needStart = !q.started && next >= q.delayNs;
    if (next == q.posNs && !needStart) return;
    q.posNs = next;
    if (next < q.delayNs) return;
    if (!q.started) {
        q.started = true;
        if (q.onStart) {
            q.onStart();
            if (q.generation != gen) return;
        }
    }
    if (!RenderSequence(index, next)) return;
    if (q.onUpdate) {
        q.onUpdate();
        if (q.generation != gen) return;
    }
    const int64_t cycles = CompletedCycles(q, q.cycleNs, next);
    if (cycles - q.completedCycles > 16) q.completedCycles = cycles - 16;
    while (q.completedCycles < cycles) {
        q.completedCycles++;
        if (q.onStepComplete) {
            q.onStepComplete();
            if (q.generation != gen) return;
        }
    }
    if (next >= total) {
        q.finishing = true;
        if (q.onComplete) {
            q.onComplete();
            if (q.generation != gen) return;
        }
        Release(true, index);
    }
}

void TweenWorld::Add(uint32_t seqIndex, int64_t at, uint32_t tweenIndex, bool join, bool append) {
    SequenceSlot& q = sequences_[seqIndex];
    TweenSlot& s = tweens_[tweenIndex];
    // A refused tween is not marked nested, so it goes on as an ordinary tween of its own.
    if (q.started) {
        Log::Warning("Tween: a sequence cannot take new tweens once it has started");
        return;
    }
    if (s.nested || s.started) {
        Log::Warning("Tween: a tween that is playing or already in a sequence cannot be added to one");
        return;
    }
    if (s.loops < 0) {
        Log::Warning("Tween: a tween looping forever plays once inside a sequence");
        s.loops = 1;
    }
    // From here Advance passes over the tween and drops its entry from the active list; its time
    // comes from the sequence alone.
    s.nested = true;
    if (append) at = q.cycleNs;
    if (join) at = q.lastInsertAt;
    SequenceItem item;
    item.at = std::max<int64_t>(0, at);
    item.length = s.delayNs + s.durationNs * s.loops;
    item.tween = tweenIndex;
    item.tweenGeneration = s.generation;
    // Inserts after items with the same time, so those play in the order they were added.
    auto where = std::upper_bound(q.items.begin(), q.items.end(), item.at,
                                  [](int64_t t, const SequenceItem& i) { return t < i.at; });
    q.items.insert(where, std::move(item));
    q.lastInsertAt = at;
    // On a 200 ms timeline, appending 300 ms starts at 200 and makes 500; joining 400 ms to it
    // also starts at 200 and makes 600. The child's own delay and loops count towards its length.
    q.cycleNs = std::max(q.cycleNs, at + s.delayNs + s.durationNs * s.loops);
}

void TweenWorld::AddCallback(uint32_t seqIndex, int64_t at, bool append, Callback fn) {
    SequenceSlot& q = sequences_[seqIndex];
    if (q.started) {
        Log::Warning("Tween: a sequence cannot take new callbacks once it has started");
        return;
    }
    SequenceItem item;
    item.isCallback = true;
    item.at = append ? q.cycleNs : std::max<int64_t>(0, at);
    item.callback = std::move(fn);
    auto where = std::upper_bound(q.items.begin(), q.items.end(), item.at,
                                  [](int64_t t, const SequenceItem& i) { return t < i.at; });
    const int64_t t = item.at;
    q.items.insert(where, std::move(item));
    // lastInsertAt is left alone, so a Join after a callback still lines up with the last tween.
    q.cycleNs = std::max(q.cycleNs, t);
}

void TweenWorld::PrependInterval(uint32_t seqIndex, int64_t ns) {
    SequenceSlot& q = sequences_[seqIndex];
    if (q.started || ns <= 0) return;
    for (SequenceItem& item : q.items) item.at += ns;
    // Moves along with the items, so a later Join still starts with the tween it refers to.
    q.lastInsertAt += ns;
    q.cycleNs += ns;
}

void TweenWorld::AppendInterval(uint32_t seqIndex, int64_t ns) {
    SequenceSlot& q = sequences_[seqIndex];
    if (q.started || ns <= 0) return;
    q.cycleNs += ns;
}

int TweenWorld::KillAll(const void* target, bool complete) {
    // Records without a target hold null, so a null argument must not match them.
    if (!target) return 0;
    int n = 0;
    // Sequences go first: their children are released with them and are not counted again below.
    // Indices are used because completing runs callbacks that may enlarge the pools.
    for (uint32_t i = 0; i < sequences_.size(); ++i) {
        if (sequences_[i].state == SlotState::Active && sequences_[i].target == target) {
            KillSequence(i, complete);
            ++n;
        }
    }
    // Tweens inside sequences too: the sequence plays on without them.
    for (uint32_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i].state == SlotState::Active && tweens_[i].target == target) {
            KillTween(i, complete);
            ++n;
        }
    }
    return n;
}

int TweenWorld::KillEverything() {
    int n = 0;
    // Holds back recycling until both loops are done, so no captured object is destroyed midway.
    // No user callback runs here.
    DepthGuard guard(*this);
    for (uint32_t i = 0; i < sequences_.size(); ++i)
        if (sequences_[i].state == SlotState::Active) {
            Release(true, i);
            ++n;
        }
    for (uint32_t i = 0; i < tweens_.size(); ++i)
        if (tweens_[i].state == SlotState::Active) {
            Release(false, i);
            ++n;
        }
    return n;
}

bool TweenWorld::IsTweening(const void* target) const {
    if (!target) return false;
    // A record whose linked object is gone stays Active until it is next advanced, so the link is
    // checked here too.
    for (const auto& q : sequences_)
        if (q.state == SlotState::Active && q.target == target && !q.LinkDead()) return true;
    for (const auto& s : tweens_)
        if (s.state == SlotState::Active && s.target == target && !s.LinkDead()) return true;
    return false;
}

int TweenWorld::ActiveTweens() const {
    int n = 0;
    for (const auto& s : tweens_) n += s.state == SlotState::Active ? 1 : 0;
    return n;
}

int TweenWorld::ActiveSequences() const {
    int n = 0;
    for (const auto& q : sequences_) n += q.state == SlotState::Active ? 1 : 0;
    return n;
}

TweenManager::Outlook TweenWorld::Look() const {
    TweenManager::Outlook out;
    for (const ActiveEntry& e : active_) {
        const Playable* p = nullptr;
        if (e.sequence) {
            const SequenceSlot& q = sequences_[e.index];
            if (q.state == SlotState::Active && q.generation == e.generation) p = &q;
        } else {
            const TweenSlot& t = tweens_[e.index];
            if (t.state == SlotState::Active && t.generation == e.generation && !t.nested) p = &t;
        }
        if (!p || p->paused) continue;
        // Waiting records report the shortest time left on their own clock: delay 500 at position
        // 200 gives 300. Running ones count as on their way unless they loop forever.
        if (!p->started && p->posNs < p->delayNs) {
            int64_t& start = p->unscaled ? out.unscaledStartNs : out.scaledStartNs;
            start = std::min(start, p->delayNs - p->posNs);
        } else if (p->loops >= 0) {
            out.onTheirWay = true;
        }
    }
    return out;
}

void TweenWorld::Advance(int64_t scaledNs, int64_t unscaledNs, int64_t frame) {
    DepthGuard guard(*this);
    // Fixed before the loop, so records made by callbacks during this frame are not advanced in
    // it.
    const size_t count = active_.size();
    for (size_t k = 0; k < count; ++k) {
        // A copy, because a callback that makes a record appends to active_ and may move its
        // storage.
        const ActiveEntry e = active_[k];
        if (e.sequence) {
            SequenceSlot& q = sequences_[e.index];
            if (q.state != SlotState::Active || q.generation != e.generation || q.createdFrame == frame)
                continue;
            AdvanceSequence(e.index, q.unscaled ? unscaledNs : scaledNs);
        } else {
            TweenSlot& s = tweens_[e.index];
            if (s.state != SlotState::Active || s.generation != e.generation || s.nested ||
                s.createdFrame == frame)
                continue;
            AdvanceTween(e.index, s.unscaled ? unscaledNs : scaledNs);
        }
    }
    // Keep what still plays at top level, in creation order.
    size_t out = 0;
    // Goes to the present size, not `count`, so entries added during the loop above are kept.
    // Paused records stay too, while ended and nested ones drop out.
    for (size_t k = 0; k < active_.size(); ++k) {
        const ActiveEntry e = active_[k];
        bool keep;
        if (e.sequence) {
            keep = sequences_[e.index].state == SlotState::Active &&
                   sequences_[e.index].generation == e.generation;
        } else {
            const TweenSlot& s = tweens_[e.index];
            keep = s.state == SlotState::Active && s.generation == e.generation && !s.nested;
        }
        if (keep) active_[out++] = e;
    }
    active_.resize(out);
}

}  // namespace Engine::TweenDetail
