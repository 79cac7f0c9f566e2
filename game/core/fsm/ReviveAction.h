#pragma once
// A revive state's action: only the Entered and Exited events of the base. The game-level machine
// declares a revive state but does not create it.
#include "game/core/fsm/KestrelFSMAction.h"

namespace Kestrel::FSM {

class ReviveAction final : public KestrelFSMAction {
public:
    ReviveAction(Kestrel::GameManager* gameManager, Common::FSM::FSMState* owner)
        : KestrelFSMAction(gameManager, owner) {}
};

}  // namespace Kestrel::FSM
