#pragma once
// What decides one battle, kept so it can be watched again: the song and its chart, the offsets
// the player had, the opponents an "Everyone Sings it" battle drew, and every lane press and
// release in song time. See docs/replays.md for the file it is kept in.
#include <cstdint>
#include <string>
#include <vector>

#include "game/content/chart/Difficult.h"
#include "game/gameplay/replay/LanePress.h"

namespace Kestrel::Zik {

struct Replay {
    std::string song;
    Database::Difficult difficulty = Database::Difficult::EASY;
    bool mashup = false;
    // The game's random seed when the run asked for one (--seed), else 0.
    uint64_t seed = 0;
    int audioOffsetMs = 0;
    int visualOffsetMs = 0;
    // ChartHash of the chart file the battle was played on.
    std::string chartHash;
    // The mashup opponents drawn, in order, as indexes into the mashup pool.
    std::vector<int> mashupPicks;
    std::vector<LanePress> presses;
    // How the battle ended.
    bool won = false;
    int score = 0;
    int misses = 0;
    std::string recordedAt;  // ISO UTC

    bool operator==(const Replay&) const = default;
};

}  // namespace Kestrel::Zik
