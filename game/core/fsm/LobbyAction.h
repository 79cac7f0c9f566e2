#pragma once
// The lobby state: its music plays while the state is current.
#include "game/core/fsm/KestrelFSMAction.h"

namespace Kestrel::FSM {

class LobbyAction final : public KestrelFSMAction {
public:
    LobbyAction(Kestrel::GameManager* gameManager, Common::FSM::FSMState* owner)
        : KestrelFSMAction(gameManager, owner) {}
    void OnEnter() override;
    void OnExit() override;
};

}  // namespace Kestrel::FSM
