/*
 * Turns two switches, the component's own and its object's state in the hierarchy, into the single
 * flag activeAndEnabled_, and calls OnEnable or OnDisable when that flag changes. Each change is
 * also passed to the application's update list and to layout. Routines and delayed calls are
 * handed to the current application's scheduler with this behaviour as host.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayoutInvalidation.h"
#include "engine/core/Log.h"

namespace Engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject()) OnActivationChanged(gameObject()->activeInHierarchy());
}

void Behaviour::OnAttached() {
    awoken_ = true;
    Awake();
}

void Behaviour::OnActivationChanged(bool objectActive) {
    if (!awoken_ || !IsAlive()) return;
    const bool now = objectActive && enabled_;
    // This comes before the unchanged test below: a disabled behaviour may still host routines,
    // and its flag does not change when the object goes inactive.
    if (!objectActive) {
        // Routines stop with their host's object, not with the component's own switch.
        StopAllCoroutines();
    }
    if (now == activeAndEnabled_) return;
    // The flag is stored before the callbacks, so a SetEnabled from inside OnEnable compares
    // against the new state.
    activeAndEnabled_ = now;
    NoteLive();
    LayoutSwitched(now);
    if (now) {
        OnEnable();
    } else {
        OnDisable();
    }
}

void Behaviour::LayoutSwitched(bool on) {
    GameObject* go = gameObject();
    if (!go) return;
    const bool group = Is(ComponentKind::LayoutGroup);
    // The object keeps a count, so each +1 on coming on needs its -1 on going off; OnTornDown
    // passes false for that reason.
    if (group || Is(ComponentKind::ContentSizeFitter)) {
        go->CountLayoutController(group, on ? 1 : -1);
    } else if (Is(ComponentKind::Graphic) || Is(ComponentKind::LayoutElement)) {
        go->InvalidateLayout(GameObject::LayoutChange::Size);  // what a group sizes the object by
    } else if (Is(ComponentKind::Canvas)) {
        LayoutInvalidation::Touch();  // a canvas that comes on is laid out at once
    }
}

void Behaviour::OnTornDown() {
    if (activeAndEnabled_) {
        activeAndEnabled_ = false;
        NoteLive();
        LayoutSwitched(false);
        OnDisable();
    }
    StopAllCoroutines();
    CancelInvoke();
    // A behaviour destroyed before Awake gets no OnDestroy.
    if (awoken_) OnDestroy();
    // OnDestroy may have started routines or invokes; they must not outlive the host.
    StopAllCoroutines();
    CancelInvoke();
}

void Behaviour::NoteLive() {
    if (app_) app_->NoteLive(*this);
}

void Behaviour::RunStartIfNeeded() {
    if (started_) return;
    // Set before the call so that Start cannot be entered again from within itself.
    started_ = true;
    Start();
}

CoroutineHandle Behaviour::StartCoroutine(Routine routine) {
    Application* app = Application::Current();
    if (!app || !IsAlive()) return {};
    // Only the object's state is tested, so a disabled component can still start a routine. A
    // refusal returns an empty handle.
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Log::Warningf("Routine", "Coroutine couldn't be started because the game object '{}' is inactive!",
                      gameObject() ? gameObject()->name() : std::string());
        return {};
    }
    return app->Scheduler().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(CoroutineHandle& handle) {
    if (Application* app = Application::Current()) app->Scheduler().Stop(handle);
    handle.Reset();
}

void Behaviour::StopAllCoroutines() {
    if (Application* app = Application::Current()) app->Scheduler().StopAll(this);
}

bool Behaviour::IsCoroutineRunning(CoroutineHandle handle) const {
    Application* app = Application::Current();
    return app && app->Scheduler().IsRunning(handle);
}

// With no current application the call is dropped. OnActivationChanged does not cancel pending
// calls; OnTornDown does.
void Behaviour::Invoke(const char* name, float delaySeconds, std::function<void()> fn) {
    if (Application* app = Application::Current())
        app->Scheduler().Invoke(this, name, delaySeconds, std::move(fn));
}

void Behaviour::CancelInvoke() {
    if (Application* app = Application::Current()) app->Scheduler().CancelInvoke(this, nullptr);
}

void Behaviour::CancelInvoke(const char* name) {
    if (Application* app = Application::Current()) app->Scheduler().CancelInvoke(this, name);
}

bool Behaviour::IsInvoking(const char* name) const {
    Application* app = Application::Current();
    return app && app->Scheduler().IsInvoking(const_cast<Behaviour*>(this), name);
}

}  // namespace Engine
