#pragma once
// Difficulty of a chart. The values are persisted by the player record and shown by the browser.
#include <optional>
#include <string_view>

namespace Kestrel::Database {

enum class Difficult : int { EASY = 0, NORMAL = 1, HARD = 2 };

inline constexpr Difficult ALL_DIFFICULTIES[] = {Difficult::EASY, Difficult::NORMAL, Difficult::HARD};

// "EASY", "NORMAL", "HARD"; anything outside the three reads as "HARD", as chart lookups do.
inline std::string_view DifficultName(Difficult diff) {
    switch (diff) {
        case Difficult::EASY:
            return "EASY";
        case Difficult::NORMAL:
            return "NORMAL";
        default:
            return "HARD";
    }
}

inline std::optional<Difficult> ParseDifficult(std::string_view name) {
    if (name == "EASY") return Difficult::EASY;
    if (name == "NORMAL") return Difficult::NORMAL;
    if (name == "HARD") return Difficult::HARD;
    return std::nullopt;
}

}  // namespace Kestrel::Database
