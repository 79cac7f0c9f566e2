#pragma once
// One animation playing on a track of an AnimationState. The state owns entries and reuses them;
// an entry stays valid while it is current or being mixed out, and until the Complete handlers
// that were given it have returned.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/skeleton/Animation.h"

namespace Engine {

class TrackEntry {
public:
    TrackEntry() { Complete.Reserve(4); }  // entries are reused: the list outlives each use
    const Animation* animation() const { return animation_; }
    int trackIndex() const { return trackIndex_; }
    bool loop = false;
    // Seconds to cross-fade from the animation this one replaced.
    float mixDuration = 0;
    float timeScale = 1;
    // For an entry queued with AddAnimation: seconds of the previous entry's time before it starts.
    float delay = 0;

    // Seconds since this entry started (not wrapped by loops).
    float trackTime() const { return static_cast<float>(trackTime_); }
    // Position inside the animation: wrapped for a loop, held at the end otherwise.
    float AnimationTime() const;
    float mixTime() const { return mixTime_; }
    // 0..1 weight of this entry against the one it is mixing from.
    float MixAlpha() const { return mixDuration > 0 ? Mathf::Clamp01(mixTime_ / mixDuration) : 1.0f; }
    TrackEntry* mixingFrom() const { return mixingFrom_; }
    TrackEntry* next() const { return next_; }
    bool IsComplete() const;

    // Raised at the end of each loop, or once when a non-looping animation reaches its end.
    Event<TrackEntry*> Complete;

private:
    friend class AnimationState;
    void Reset();

    const Animation* animation_ = nullptr;
    int trackIndex_ = 0;
    double trackTime_ = 0;
    float mixTime_ = 0;
    bool completedOnce_ = false;
    uint32_t generation_ = 0;
    TrackEntry* mixingFrom_ = nullptr;
    TrackEntry* next_ = nullptr;  // queued by AddAnimation
};

}  // namespace Engine
