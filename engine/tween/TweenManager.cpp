/*
 * Forwards the static tween calls to a TweenWorld, which holds all the state. Most calls use the
 * current application's world, so their result depends on which application is current;
 * CreateWorld, Attach and IsAttached work on the one passed in.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

namespace Engine {
using TweenDetail::TweenWorld;

void TweenManager::SetCapacity(int tweens, int sequences) {
    TweenWorld::Current().SetCapacity(tweens, sequences);
}
int TweenManager::TweenCapacity() {
    return TweenWorld::Current().TweenCapacity();
}
int TweenManager::SequenceCapacity() {
    return TweenWorld::Current().SequenceCapacity();
}
// Get is called only for its side effect of making the world; joining a frame loop is left to
// Attach.
void TweenManager::CreateWorld(SharedState& shared) {
    shared.Get<TweenWorld>();
}
void TweenManager::Attach(Application& app) {
    app.Shared().Get<TweenWorld>().Attach(app);
}
// Uses Find and accepts null, so a missing world simply reads as not attached.
bool TweenManager::IsAttached(Application& app) {
    const TweenWorld* world = app.Shared().Find<TweenWorld>();
    return world && world->AttachedTo(&app);
}
int TweenManager::KillAll(const void* target, bool complete) {
    return TweenWorld::Current().KillAll(target, complete);
}
bool TweenManager::IsTweening(const void* target) {
    return TweenWorld::Current().IsTweening(target);
}
// Not the same as KillAll(nullptr), which picks the overload that matches by target.
int TweenManager::KillAll() {
    return TweenWorld::Current().KillEverything();
}
int TweenManager::ActiveTweens() {
    return TweenWorld::Current().ActiveTweens();
}
int TweenManager::ActiveSequences() {
    return TweenWorld::Current().ActiveSequences();
}
TweenManager::Outlook TweenManager::Look() {
    return TweenWorld::Current().Look();
}
// Stored per world, so other applications keep their own default.
void TweenManager::SetDefaultEase(Ease ease) {
    TweenWorld::Current().defaultEase = ease;
}
Ease TweenManager::DefaultEase() {
    return TweenWorld::Current().defaultEase;
}

// Passing -1 as the frame lets tweens created just before this call advance too.
void TweenManager::Update(float scaledSeconds, float unscaledSeconds) {
    TweenWorld::Current().Advance(Time::ToNanoseconds(scaledSeconds), Time::ToNanoseconds(unscaledSeconds),
                                  -1);
}

}  // namespace Engine
