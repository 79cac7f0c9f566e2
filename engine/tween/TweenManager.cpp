#include "engine/tween/TweenManager.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

namespace Engine {
using TweenDetail::TweenWorld;

void TweenManager::SetCapacity(int tweens, int sequences) {
    TweenWorld::Get().SetCapacity(tweens, sequences);
}
int TweenManager::TweenCapacity() {
    return TweenWorld::Get().TweenCapacity();
}
int TweenManager::SequenceCapacity() {
    return TweenWorld::Get().SequenceCapacity();
}
void TweenManager::Attach(Application& app) {
    TweenWorld::Get().Attach(app);
}
bool TweenManager::IsAttached(const Application& app) {
    return TweenWorld::Get().AttachedTo(&app);
}
int TweenManager::KillAll(const void* target, bool complete) {
    return TweenWorld::Get().KillAll(target, complete);
}
bool TweenManager::IsTweening(const void* target) {
    return TweenWorld::Get().IsTweening(target);
}
int TweenManager::KillAll() {
    return TweenWorld::Get().KillEverything();
}
int TweenManager::ActiveTweens() {
    return TweenWorld::Get().ActiveTweens();
}
int TweenManager::ActiveSequences() {
    return TweenWorld::Get().ActiveSequences();
}
void TweenManager::SetDefaultEase(Ease ease) {
    TweenWorld::Get().defaultEase = ease;
}
Ease TweenManager::DefaultEase() {
    return TweenWorld::Get().defaultEase;
}

void TweenManager::Update(float scaledSeconds, float unscaledSeconds) {
    TweenWorld::Get().Advance(Time::ToNanoseconds(scaledSeconds), Time::ToNanoseconds(unscaledSeconds), -1);
}

}  // namespace Engine
