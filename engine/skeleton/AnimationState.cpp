/*
 * Plays animations on numbered tracks, crossfades between them and blends the result into a
 * skeleton's pose. Each track points at its current entry, which links through mixingFrom_ to
 * older entries still fading out and through next_ to those queued behind it. Update moves time
 * on, ends fades, starts queued entries and then reports completions; Apply reads the entries and
 * writes the pose without moving time. entries_ owns the TrackEntry objects and free_ lists the
 * idle ones, so a released entry is reused, its raised generation_ marking the change.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/skeleton/Skeleton.h"

namespace Engine {
namespace {

// Float frame steps (1/60 s) summed in double land a hair either side of whole seconds.
constexpr double TIME_EPSILON = 1e-6;
// Rapid replacements (a hit every few frames) chain fades; beyond this the oldest is dropped.
constexpr int MAX_MIX_CHAIN = 6;
// Entries made with the state: a track's full fade chain and a queued entry or two, so the first
// replacements of a battle find them ready.
constexpr int POOLED_ENTRIES = MAX_MIX_CHAIN + 4;
constexpr const char* LOG_CATEGORY = "Skeleton";

}  // namespace

// Readies an entry for the pool. Raising generation_ makes a completion recorded earlier
// recognisable as stale. The links are cleared, not followed, so a caller must read mixingFrom_
// and next_ first or the entries behind them never return to the pool.
void TrackEntry::Reset() {
    Complete.Clear();
    animation_ = nullptr;
    loop = false;
    mixDuration = 0;
    timeScale = 1;
    delay = 0;
    trackTime_ = 0;
    mixTime_ = 0;
    completedOnce_ = false;
    mixingFrom_ = nullptr;
    next_ = nullptr;
    ++generation_;
}

float TrackEntry::AnimationTime() const {
    const double duration = animation_ ? animation_->duration : 0;
    if (duration <= 0) return 0;
    // The epsilon wraps a time a hair short of a full pass to the start instead of showing the
    // last frame: 0.9999999 in a 1 s loop gives nearly 0.
    if (loop) return static_cast<float>(std::fmod(trackTime_ + TIME_EPSILON, duration));
    return static_cast<float>(std::min(trackTime_, duration));
}

// For a loop this turns true at the end of the first pass and stays so as time runs on.
bool TrackEntry::IsComplete() const {
    return animation_ && trackTime_ + TIME_EPSILON >= animation_->duration;
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) {
    pending_.reserve(8);
    dispatching_.reserve(8);
    entries_.reserve(POOLED_ENTRIES * 2);
    free_.reserve(POOLED_ENTRIES * 2);
    // Each entry is its own heap object, so the raw pointers in free_ and tracks_ stay good when
    // entries_ grows.
    for (int i = 0; i < POOLED_ENTRIES; ++i) {
        entries_.push_back(std::make_unique<TrackEntry>());
        free_.push_back(entries_.back().get());
    }
    SetData(std::move(data));
}

void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
    // Tracks go first: their entries hold plain pointers to animations in the old data, which may
    // be freed when data_ is replaced.
    ClearTracks();
    data_ = std::move(data);
    const size_t bones = data_ ? data_->bones.size() : 0, slots = data_ ? data_->slots.size() : 0;
    // One element per bone and slot, because Apply indexes these buffers by the timelines' bone
    // and slot numbers.
    boneDelta_.assign(bones, {});
    slotColor_.assign(slots, {});
    slotColorWeight_.assign(slots, 0);
}

const Animation* AnimationState::Find(const std::string& animationName) const {
    if (!data_) {
        Log::Errorf(LOG_CATEGORY, "no skeleton data to play \"{}\" from", animationName);
        return nullptr;
    }
    const Animation* a = data_->FindAnimation(animationName);
    if (!a) Log::Errorf(LOG_CATEGORY, "{}: no animation named \"{}\"", data_->name, animationName);
    return a;
}

// Sets what differs per use and counts on Reset for default times, links and delay. defaultMix is
// copied, so changing it later leaves this entry alone.
TrackEntry* AnimationState::NewEntry(int track, const Animation* animation, bool loop) {
    TrackEntry* e;
    if (!free_.empty()) {
        e = free_.back();
        free_.pop_back();
    } else {
        entries_.push_back(std::make_unique<TrackEntry>());
        e = entries_.back().get();
    }
    e->animation_ = animation;
    e->trackIndex_ = track;
    e->loop = loop;
    e->mixDuration = defaultMix;
    return e;
}

// Releases `entry` and everything it fades from, reading each link before Reset wipes it. Queued
// entries are not followed; Dispose handles those.
void AnimationState::DisposeChain(TrackEntry* entry) {
    while (entry) {
        TrackEntry* from = entry->mixingFrom_;
        entry->Reset();
        free_.push_back(entry);
        entry = from;
    }
}

void AnimationState::Dispose(TrackEntry* entry) {
    if (!entry) return;
    for (TrackEntry* q = entry->next_; q;) {
        TrackEntry* n = q->next_;
        q->Reset();
        free_.push_back(q);
        q = n;
    }
    entry->next_ = nullptr;
    DisposeChain(entry);
}

void AnimationState::StartEntry(int track, TrackEntry* entry) {
    if (track >= static_cast<int>(tracks_.size())) tracks_.resize(track + 1, nullptr);
    TrackEntry* current = tracks_[track];
    // The old entry becomes the fade source even when mixDuration is 0; the next Update then
    // releases it.
    entry->mixingFrom_ = current;
    if (current) {
        current->next_ = nullptr;  // the queue moved to `entry` or was cleared by the caller
        // Keep the fade chain short: beyond the limit the oldest contributions are negligible.
        int depth = 1;
        for (TrackEntry* e = current; e->mixingFrom_; e = e->mixingFrom_) {
            // Counting starts at `current`, so at most five entries stay below the new one, six in
            // all. Apply's fixed arrays rely on this bound.
            if (++depth >= MAX_MIX_CHAIN) {
                DisposeChain(e->mixingFrom_);
                e->mixingFrom_ = nullptr;
                break;
            }
        }
    }
    tracks_[track] = entry;
}

// Replaces what the track plays and drops its queue, while the old entry stays on to fade out. The
// name is looked up before the track is touched, so an unknown one returns null and playback goes
// on. The returned entry belongs to this state and may be reused for another animation once
// released.
TrackEntry* AnimationState::SetAnimation(int track, const std::string& animationName, bool loop) {
    if (track < 0) return nullptr;
    const Animation* animation = Find(animationName);
    if (!animation) return nullptr;
    if (track < static_cast<int>(tracks_.size()) && tracks_[track]) {
        TrackEntry* current = tracks_[track];
        for (TrackEntry* q = current->next_; q;) {
            TrackEntry* n = q->next_;
            q->Reset();
            free_.push_back(q);
            q = n;
        }
        current->next_ = nullptr;
    }
    TrackEntry* entry = NewEntry(track, animation, loop);
    StartEntry(track, entry);
    return entry;
}

TrackEntry* AnimationState::AddAnimation(int track, const std::string& animationName, bool loop,
                                         float delay) {
    if (track < 0) return nullptr;
    const Animation* animation = Find(animationName);
    if (!animation) return nullptr;
    TrackEntry* entry = NewEntry(track, animation, loop);
    TrackEntry* last = GetCurrent(track);
    // With nothing to wait for, the entry starts at once and `delay` is ignored.
    if (!last) {
        StartEntry(track, entry);
        return entry;
    }
    while (last->next_) last = last->next_;
    last->next_ = entry;
    // The stored delay is a point in the preceding entry's track time. Zero or less counts back
    // from that animation's end: a 1.2 s animation with delay -0.2 hands over at 1.0. After a
    // loop, that means the end of its first pass.
    entry->delay = delay > 0 ? delay : std::max(0.0f, last->animation_->duration + delay);
    return entry;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
    // Stops without a fade. The track's place stays, as null, so other track numbers do not shift.
    Dispose(tracks_[track]);
    tracks_[track] = nullptr;
}

void AnimationState::ClearTracks() {
    for (int t = 0; t < static_cast<int>(tracks_.size()); ++t) ClearTrack(t);
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    return track >= 0 && track < static_cast<int>(tracks_.size()) ? tracks_[track] : nullptr;
}

void AnimationState::Advance(TrackEntry* e, double delta, bool current) {
    const double before = e->trackTime_;
    e->trackTime_ += delta;
    // A fade that was interrupted keeps the blend it had, so the pose never swings back.
    if (!current) return;  // and only what a track plays now reports completion
    // `delta` already includes the entry's timeScale, so the fade speeds up with it: a 0.2 s mix
    // at timeScale 2 takes 0.1 s.
    e->mixTime_ += static_cast<float>(delta);
    const double duration = e->animation_->duration;
    bool completed = false;
    if (duration <= 0) {
        // An animation without length completes on each Update while it loops, otherwise once.
        completed = e->loop || !e->completedOnce_;
    } else if (e->loop) {
        // Compares whole passes before and after the step: in a 1 s loop, going from 0.95 to 1.05
        // raises the count from 0 to 1. A step across several passes still reports once.
        completed = std::floor((e->trackTime_ + TIME_EPSILON) / duration) >
                    std::floor((before + TIME_EPSILON) / duration);
    } else {
        completed = !e->completedOnce_ && e->trackTime_ + TIME_EPSILON >= duration;
    }
    if (completed) {
        e->completedOnce_ = true;
        pending_.push_back({e, e->generation_});
    }
}

void AnimationState::Update(float deltaTime) {
    // A negative step or scale counts as zero, so time never runs backwards.
    const double delta = std::max(0.0, static_cast<double>(deltaTime) * timeScale);
    for (int t = 0; t < static_cast<int>(tracks_.size()); ++t) {
        TrackEntry* current = tracks_[t];
        if (!current) continue;
        Advance(current, delta * std::max(0.0f, current->timeScale), true);
        for (TrackEntry* f = current->mixingFrom_; f; f = f->mixingFrom_)
            Advance(f, delta * std::max(0.0f, f->timeScale), false);
        // A finished fade releases everything below it.
        for (TrackEntry* e = current; e->mixingFrom_; e = e->mixingFrom_) {
            if (e->mixTime_ >= e->mixDuration) {
                DisposeChain(e->mixingFrom_);
                e->mixingFrom_ = nullptr;
                break;
            }
        }
        if (TrackEntry* next = current->next_; next && current->trackTime_ + TIME_EPSILON >= next->delay) {
            // Time past the hand-over carries into the next entry, so queues do not drift: delay
            // 1.0 reached at 1.02 starts it at 0.02. The epsilon can let the hand-over come
            // slightly early, hence the floor at zero.
            const double overshoot = std::max(0.0, current->trackTime_ - next->delay);
            current->next_ = nullptr;
            TrackEntry* queuedAfter = next->next_;
            StartEntry(t, next);
            next->next_ = queuedAfter;
            next->trackTime_ = overshoot;
            next->mixTime_ = static_cast<float>(overshoot);
        }
    }
    // Handlers may start, queue or clear animations: hand them a settled state, and skip
    // entries that an earlier handler released.
    std::swap(pending_, dispatching_);
    for (const PendingComplete& p : dispatching_) {
        if (p.entry->generation_ != p.generation) continue;
        p.entry->Complete.Invoke(p.entry);
        // The entry's own handler may have released it, so the generation is checked again before
        // the state-wide event.
        if (p.entry->generation_ != p.generation) continue;
        Complete.Invoke(p.entry);
    }
    dispatching_.clear();
}

void AnimationState::Apply(Skeleton& skeleton) const {
    // Timelines refer to bones and slots by number, so they only fit a skeleton built on the same
    // data.
    if (&skeleton.data() != data_.get()) {
        Log::Errorf(LOG_CATEGORY, "{}: animation state applied to a skeleton of other data",
                    skeleton.data().name);
        return;
    }
    // Slots start from the setup pose (keys switch attachments on top of it); bones take their
    // setup pose and the summed changes in one pass at the end.
    skeleton.SetSlotsToSetupPose();
    std::fill(boneDelta_.begin(), boneDelta_.end(), Skeleton::BoneOffset{0, 0, 0, 0, 0});
    std::fill(slotColor_.begin(), slotColor_.end(), Color::Clear());
    std::fill(slotColorWeight_.begin(), slotColorWeight_.end(), 0.0f);

    for (TrackEntry* current : tracks_) {
        if (!current) continue;
        // Weights along the fade chain sum to one: the newest takes its mix alpha, each older
        // entry a share of what is left.
        const TrackEntry* chain[MAX_MIX_CHAIN + 1];
        float weight[MAX_MIX_CHAIN + 1];
        int n = 0;
        float remaining = 1;
        for (const TrackEntry* e = current; e && n <= MAX_MIX_CHAIN; e = e->mixingFrom_) {
            // The oldest entry takes all that is left, so a lone one has full weight. With mix
            // alphas 0.25 and 0.5 above a third entry, the weights are 0.25, 0.375 and 0.375.
            float w = e->mixingFrom_ ? remaining * e->MixAlpha() : remaining;
            remaining -= w;
            chain[n] = e;
            weight[n++] = w;
        }
        // Oldest first, so newer entries' attachment switches win.
        for (int i = n - 1; i >= 0; --i) {
            const TrackEntry* e = chain[i];
            const float w = weight[i];
            const float time = e->AnimationTime();
            const Animation& anim = *e->animation_;
            for (const Animation::BoneTimeline& tl : anim.bones) {
                Skeleton::BoneOffset& d = boneDelta_[tl.bone];
                if (!tl.rotate.empty()) d.rotation += w * Animation::Sample(tl.rotate, time);
                if (!tl.translate.empty()) {
                    Vector2 v = Animation::Sample(tl.translate, time);
                    d.x += w * v.x;
                    d.y += w * v.y;
                }
                if (!tl.scale.empty()) {
                    Vector2 v = Animation::Sample(tl.scale, time);
                    // A scale key of 1 means no change, so only the difference from 1 is weighted:
                    // 1.5 at weight 0.5 adds 0.25.
                    d.scaleX += w * (v.x - 1);
                    d.scaleY += w * (v.y - 1);
                }
            }
            for (const Animation::SlotTimeline& tl : anim.slots) {
                if (!tl.color.empty()) {
                    Color c = Animation::Sample(tl.color, time);
                    Color& acc = slotColor_[tl.slot];
                    acc = {acc.r + w * c.r, acc.g + w * c.g, acc.b + w * c.b, acc.a + w * c.a};
                    slotColorWeight_[tl.slot] += w;
                }
                // Attachments cannot be blended, so an older entry switches them only while it
                // holds at least half the weight. Its choice stands where the newest entry has no
                // key in force.
                if (!tl.attachment.empty() && (i == 0 || w >= 0.5f))
                    if (const Animation::AttachmentKey* key = Animation::Sample(tl.attachment, time))
                        skeleton.ShowAttachment(tl.slot, key->nameIndex);
            }
        }
    }

    skeleton.SetBonesToSetupPosePlus(boneDelta_);
    std::vector<Slot>& slots = skeleton.slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        // The weight passes 1 when several tracks key one slot. Two at full weight total 2: the
        // sum is divided by 2 to average them, and the blend over the setup colour is capped at 1.
        float w = std::min(slotColorWeight_[i], 1.0f);
        if (w <= 0) continue;
        // Keyed colours replace the setup colour in proportion to their weight.
        const Color& acc = slotColor_[i];
        float total = slotColorWeight_[i];
        Color keyed{acc.r / total, acc.g / total, acc.b / total, acc.a / total};
        Color c = Color::Lerp(slots[i].color, keyed, w);
        slots[i].color = {Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), Mathf::Clamp01(c.a)};
    }
}

}  // namespace Engine
