#pragma once
// The three states of the game-level state machine.
#include <string>

namespace Kestrel {

enum class GameState : int { LOBBY = 0, IN_GAME = 1, END_GAME = 2 };

// The enumeration's name for a value, or the number for one outside it.
inline std::string ToString(GameState state) {
    switch (state) {
        case GameState::LOBBY:
            return "LOBBY";
        case GameState::IN_GAME:
            return "IN_GAME";
        case GameState::END_GAME:
            return "END_GAME";
    }
    return std::to_string(static_cast<int>(state));
}

}  // namespace Kestrel
