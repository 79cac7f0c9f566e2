#pragma once
// Plays animations on numbered tracks (the game uses track 0), cross-fades between them and tells
// handlers when an animation completes. Apply poses a skeleton from its setup pose, so the pose
// depends only on what is playing; higher tracks add their changes on top of lower ones.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/TrackEntry.h"

namespace Engine {

class AnimationState {
public:
    // Null data is allowed: nothing plays until SetData gives it some.
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Replaces what the track plays; the previous animation fades out over the new entry's
    // mixDuration (set it on the returned entry). Null, with a log line, for an unknown name.
    TrackEntry* SetAnimation(int track, const std::string& animationName, bool loop);
    // Queues an animation to start after the last one queued on the track: `delay` seconds into
    // it, or at its end when `delay` <= 0. Starts at once on an empty track.
    TrackEntry* AddAnimation(int track, const std::string& animationName, bool loop, float delay);
    void ClearTrack(int track);
    void ClearTracks();
    TrackEntry* GetCurrent(int track) const;

    void Update(float deltaTime);
    void Apply(Skeleton& skeleton) const;

    // Raised for every entry's completion, after the entry's own Complete.
    Event<TrackEntry*> Complete;
    float timeScale = 1;
    // Mix duration given to new entries.
    float defaultMix = 0;

    // Clears every track and plays animations of other data; Complete handlers stay subscribed.
    void SetData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* data() const { return data_.get(); }

private:
    TrackEntry* NewEntry(int track, const Animation* animation, bool loop);
    void Dispose(TrackEntry* entry);       // the entry, its queue and what it mixes from
    void DisposeChain(TrackEntry* entry);  // the entry and what it mixes from
    void StartEntry(int track, TrackEntry* entry);
    void Advance(TrackEntry* entry, double delta, bool current);
    const Animation* Find(const std::string& animationName) const;

    struct PendingComplete {
        TrackEntry* entry;
        uint32_t generation;
    };

    std::shared_ptr<const SkeletonData> data_;
    std::vector<TrackEntry*> tracks_;
    std::vector<std::unique_ptr<TrackEntry>> entries_;  // every entry ever made; stable addresses
    std::vector<TrackEntry*> free_;
    std::vector<PendingComplete> pending_;
    std::vector<PendingComplete> dispatching_;
    // Per-bone and per-slot scratch space for Apply, sized once.
    mutable std::vector<Skeleton::BoneOffset> boneDelta_;
    mutable std::vector<Color> slotColor_;
    mutable std::vector<float> slotColorWeight_;
};

}  // namespace Engine
