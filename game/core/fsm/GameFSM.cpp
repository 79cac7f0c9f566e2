/*
 * Builds the lobby, in-game and end-game states, gives each one its action, and turns a GameState
 * value into the state to enter. Each AddState has to come before its action is made, because the
 * action takes that state as its owner. The machine owns the actions through unique pointers,
 * while the states are handed raw ones.
 */
#include "game/core/fsm/GameFSM.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Kestrel {

GameFSM::GameFSM(GameManager* gameManager) : Common::FSM::FSM(NAME) {
    lobbyGameState = AddState(static_cast<int>(GameState::LOBBY));
    inGameState = AddState(static_cast<int>(GameState::IN_GAME));
    endGameState = AddState(static_cast<int>(GameState::END_GAME));
    lobbyGameAction = std::make_unique<Kestrel::FSM::LobbyAction>(gameManager, lobbyGameState);
    inGameAction = std::make_unique<Kestrel::FSM::InGameAction>(gameManager, inGameState);
    endGameAction = std::make_unique<Kestrel::FSM::EndgameAction>(gameManager, endGameState);
    lobbyGameState->AddAction(lobbyGameAction.get());
    inGameState->AddAction(inGameAction.get());
    endGameState->AddAction(endGameAction.get());
}

void GameFSM::ChangeState(GameState state) {
    currentGameState_ = state;
    switch (state) {
        case GameState::LOBBY:
            ChangeToState(lobbyGameState);
            return;
        case GameState::IN_GAME:
            ChangeToState(inGameState);
            return;
        case GameState::END_GAME:
            ChangeToState(endGameState);
            return;
    }
    // Reached only by a value outside the enumeration: static_cast<GameState>(7) is logged as "7".
    Engine::Log::Error(fmt::format(NOT_SET_UP, ToString(state)));
}

}  // namespace Kestrel
