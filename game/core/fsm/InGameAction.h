#pragma once
// The in-game state: entering it starts the current level.
#include "game/core/fsm/KestrelFSMAction.h"

namespace Kestrel::FSM {

class InGameAction final : public KestrelFSMAction {
public:
    InGameAction(Kestrel::GameManager* gameManager, Common::FSM::FSMState* owner)
        : KestrelFSMAction(gameManager, owner) {}
    void OnEnter() override;
    void OnExit() override;
};

}  // namespace Kestrel::FSM
