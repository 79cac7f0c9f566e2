#pragma once
// The game-level machine: lobby, in game and end of game, each with its action. It has no
// transitions; its owner moves it with ChangeState. The revive and preparation states are
// declared for games that add them and stay unset here.
#include <memory>

#include "game/core/fsm/EndgameAction.h"
#include "game/core/fsm/FSM.h"
#include "game/core/fsm/GameState.h"
#include "game/core/fsm/InGameAction.h"
#include "game/core/fsm/LobbyAction.h"
#include "game/core/fsm/ReviveAction.h"

namespace Kestrel {

class GameManager;

class GameFSM : public Common::FSM::FSM {
public:
    static constexpr const char* NAME = "Game FSM";
    static constexpr const char* NOT_SET_UP = "{0} has not been set up.";

    explicit GameFSM(GameManager* gameManager);

    void ChangeState(GameState state);
    GameState CurrentGameState() const { return currentGameState_; }

    Common::FSM::FSMState* LobbyGameState() const { return lobbyGameState; }
    Common::FSM::FSMState* InGameState() const { return inGameState; }
    Common::FSM::FSMState* EndGameState() const { return endGameState; }
    Common::FSM::FSMState* ReviveGameState() const { return reviveGameState; }
    Common::FSM::FSMState* PreparationState() const { return preparationState; }

    Kestrel::FSM::LobbyAction* LobbyGameAction() const { return lobbyGameAction.get(); }
    Kestrel::FSM::InGameAction* InGameAction() const { return inGameAction.get(); }
    Kestrel::FSM::EndgameAction* EndGameAction() const { return endGameAction.get(); }
    Kestrel::FSM::ReviveAction* ReviveGameAction() const { return reviveGameAction.get(); }

private:
    GameState currentGameState_ = GameState::LOBBY;
    Common::FSM::FSMState* lobbyGameState = nullptr;
    Common::FSM::FSMState* inGameState = nullptr;
    Common::FSM::FSMState* endGameState = nullptr;
    Common::FSM::FSMState* reviveGameState = nullptr;
    Common::FSM::FSMState* preparationState = nullptr;
    std::unique_ptr<Kestrel::FSM::LobbyAction> lobbyGameAction;
    std::unique_ptr<Kestrel::FSM::InGameAction> inGameAction;
    std::unique_ptr<Kestrel::FSM::EndgameAction> endGameAction;
    std::unique_ptr<Kestrel::FSM::ReviveAction> reviveGameAction;
};

}  // namespace Kestrel
