#pragma once
// Base of the game-state actions: raises Entered and Exited after the base hooks and holds the
// level framework's entry object it was made for.
#include "engine/core/Event.h"
#include "game/core/fsm/FSMAction.h"

namespace Kestrel {
class GameManager;
}

namespace Kestrel::FSM {

class KestrelFSMAction : public Common::FSM::FSMAction {
public:
    Engine::Event<> Entered;
    Engine::Event<> Exited;

    Kestrel::GameManager* GameManager() const { return gameManager_; }

    void OnEnter() override;
    void OnExit() override;

protected:
    KestrelFSMAction(Kestrel::GameManager* gameManager, Common::FSM::FSMState* owner)
        : FSMAction(owner), gameManager_(gameManager) {}

private:
    Kestrel::GameManager* gameManager_;
};

}  // namespace Kestrel::FSM
