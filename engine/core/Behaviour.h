#pragma once
// A component with the per-frame lifecycle:
//   Awake (once, at creation, even when inactive) -> OnEnable -> Start (before the first Update)
//   -> Update / LateUpdate each frame -> OnDisable -> OnDestroy.
// OnEnable and OnDisable run on every change of "active and enabled". Routines hosted here stop
// when the host's object becomes inactive in the hierarchy or the host is destroyed; disabling
// only the component leaves them running, as scene engines do.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Engine {

class Application;

class Behaviour : public Component {
public:
    KESTREL_COMPONENT_KIND(Behaviour, Behaviour);
    Behaviour() { AddKind(kKind); }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return activeAndEnabled_; }

    CoroutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(CoroutineHandle& handle);
    void StopAllCoroutines();
    bool IsCoroutineRunning(CoroutineHandle handle) const;

    // Calls `fn` after `delaySeconds` of scaled time; named so it can be cancelled.
    void Invoke(const char* name, float delaySeconds, std::function<void()> fn);
    void CancelInvoke();
    void CancelInvoke(const char* name);
    bool IsInvoking(const char* name) const;

    bool started() const { return started_; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Application pause/resume (e.g. a full-screen advertisement or minimising the window).
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

    void OnAttached() override;
    void OnActivationChanged(bool objectActive) override;
    void OnTornDown() override;

private:
    friend class Application;
    friend class GameObject;
    void RunStartIfNeeded();
    // Keeps layout's books when this behaviour comes on or goes off (see LayoutInvalidation).
    void LayoutSwitched(bool on);
    // Tells the application it is registered with whether it is active and enabled now.
    void NoteLive();
    Application* app_ = nullptr;  // the one whose update list holds it
    bool enabled_ = true;
    bool activeAndEnabled_ = false;
    bool awoken_ = false;
    bool started_ = false;
    uint32_t order_ = 0;  // index in the application's update list
};

}  // namespace Engine
