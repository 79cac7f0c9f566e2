/*
 * Keeps one component per watched collider, holding the callers that wait for its exit. A normal
 * exit removes the caller without calling it back; otherwise Update or OnDisable notices that the
 * collider is gone or off and runs the callbacks. The component is enabled only while someone
 * waits.
 */
#include "game/util/ReliableOnTriggerExit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/fx/Collider2D.h"

// An object can carry several colliders, each with its own component, so the match is on the
// collider.
ReliableOnTriggerExit* ReliableOnTriggerExit::Find(Engine::Collider2D* c) {
    if (!c || !c->IsAlive()) return nullptr;
    std::vector<ReliableOnTriggerExit*> all;
    c->gameObject()->GetComponents<ReliableOnTriggerExit>(all);
    for (ReliableOnTriggerExit* r : all)
        if (r->thisCollider.Get() == c) return r;
    return nullptr;
}

void ReliableOnTriggerExit::NotifyTriggerEnter(Engine::Collider2D* c, Engine::GameObject* caller,
                                               ExitCallback onTriggerExit) {
    if (!c || !c->IsAlive()) return;
    ReliableOnTriggerExit* thisComponent = Find(c);
    if (!thisComponent) {
        thisComponent = c->gameObject()->AddComponent<ReliableOnTriggerExit>();
        thisComponent->thisCollider = Engine::Ref<Engine::Collider2D>(c);
    }
    auto& waiting = thisComponent->waitingForOnTriggerExit;
    // A caller entering again keeps its first callback; the new one is dropped.
    const bool already = std::any_of(waiting.begin(), waiting.end(),
                                     [caller](const Waiting& w) { return w.caller.Get() == caller; });
    if (!already) waiting.push_back({Engine::Ref<Engine::GameObject>(caller), std::move(onTriggerExit)});
    thisComponent->SetEnabled(true);
}

void ReliableOnTriggerExit::NotifyTriggerExit(Engine::Collider2D* c, Engine::GameObject* caller) {
    ReliableOnTriggerExit* thisComponent = Find(c);
    if (!thisComponent) return;
    auto& waiting = thisComponent->waitingForOnTriggerExit;
    // Entries of destroyed callers go too, so they cannot keep the component enabled.
    std::erase_if(waiting, [caller](const Waiting& w) { return w.caller.Get() == caller || !w.caller; });
    if (waiting.empty()) thisComponent->SetEnabled(false);
}

void ReliableOnTriggerExit::OnDisable() {
    // Switching off just this component, as happens when the list empties, must not count as an
    // exit.
    if (!gameObject()->activeInHierarchy()) CallCallbacks();
}

void ReliableOnTriggerExit::Update() {
    Engine::Collider2D* c = thisCollider.Get();
    // The collider was destroyed, so callbacks receive null and the component has nothing left to
    // watch.
    if (!c) {
        CallCallbacks();
        Engine::Object::Destroy(this);
    } else if (!c->enabled()) {
        CallCallbacks();
    }
}

void ReliableOnTriggerExit::CallCallbacks() {
    // Taken out first: a callback may register or unregister on this collider again.
    std::vector<Waiting> calling;
    calling.swap(waitingForOnTriggerExit);
    Engine::Collider2D* c = thisCollider.Get();
    for (Waiting& w : calling)
        if (w.caller && w.onTriggerExit) w.onTriggerExit(c);
    // If a callback registered again, Update has to keep running.
    if (waitingForOnTriggerExit.empty()) SetEnabled(false);
}
