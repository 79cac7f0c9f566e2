#pragma once
// The end-of-game state: only the Entered and Exited events of the base.
#include "game/core/fsm/KestrelFSMAction.h"

namespace Kestrel::FSM {

class EndgameAction final : public KestrelFSMAction {
public:
    EndgameAction(Kestrel::GameManager* gameManager, Common::FSM::FSMState* owner)
        : KestrelFSMAction(gameManager, owner) {}
};

}  // namespace Kestrel::FSM
