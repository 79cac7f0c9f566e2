#pragma once
// Delivers "left the trigger" to everyone waiting on a trigger collider even when the collider
// never reports the exit itself: because it was destroyed, switched off, or its object was
// deactivated. Callers register on entering and unregister on a normal exit.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class Collider2D;
class GameObject;
}  // namespace Engine

class ReliableOnTriggerExit : public Engine::Behaviour {
public:
    using ExitCallback = std::function<void(Engine::Collider2D*)>;

    Engine::Ref<Engine::Collider2D> thisCollider;
    bool ignoreNotifyTriggerExit = false;

    static void NotifyTriggerEnter(Engine::Collider2D* c, Engine::GameObject* caller,
                                   ExitCallback onTriggerExit);
    static void NotifyTriggerExit(Engine::Collider2D* c, Engine::GameObject* caller);

    int waitingCount() const { return static_cast<int>(waitingForOnTriggerExit.size()); }

protected:
    void OnDisable() override;
    void Update() override;

private:
    struct Waiting {
        Engine::Ref<Engine::GameObject> caller;  // reads null once the caller is destroyed
        ExitCallback onTriggerExit;
    };
    static ReliableOnTriggerExit* Find(Engine::Collider2D* c);
    void CallCallbacks();

    std::vector<Waiting> waitingForOnTriggerExit;
};
