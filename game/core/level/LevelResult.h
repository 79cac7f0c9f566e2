#pragma once
// How a level ended; decided once per reset of the level.
#include <string>

namespace Kestrel {

enum class LevelResult : int { NotDecided = 0, Win = 1, Lose = 2 };

// The enumeration's name for a value, or the number for one outside it.
inline std::string ToString(LevelResult result) {
    switch (result) {
        case LevelResult::NotDecided:
            return "NotDecided";
        case LevelResult::Win:
            return "Win";
        case LevelResult::Lose:
            return "Lose";
    }
    return std::to_string(static_cast<int>(result));
}

}  // namespace Kestrel
