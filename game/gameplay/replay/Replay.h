#pragma once
// What decides one battle, kept so it can be watched again: the song and its chart, the offsets
// the player had, the opponents an "Everyone Sings it" battle drew, and every lane press and
// release in song time. See docs/replays.md for the file it is kept in.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/content/chart/Difficult.h"
#include "game/gameplay/replay/LanePress.h"

namespace Kestrel::Zik {

struct Replay {
    // The rules a battle was played under, as its file's version names them:
    //  1: a press with nothing to hit cost a miss even before any of the player's notes could be
    //     reached, and a window took its presses before the clock moved for their frame, so a
    //     press could be judged on the previous frame's clock (its frame time) at its own, later
    //     moment;
    //  2: such a press costs nothing, and every press is handled at or after its moment.
    static constexpr int CURRENT_VERSION = 2;
    int version = CURRENT_VERSION;
    // Whether a press with nothing to hit cost a miss before the player's notes had begun.
    bool StrayPressesCostFromTheStart() const { return version < 2; }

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

    // Whether its presses were taken before the clock moved for their frame (a version 1 game
    // in a window: some press is later than the frame time it was written with). Each was judged
    // where the frame before had left the notes, so it plays back only once that frame has passed.
    bool PressesTakenBeforeTheClock() const {
        return version < 2 && std::any_of(presses.begin(), presses.end(), [](const LanePress& p) {
                   return p.kind != LanePress::Kind::HoldTick && p.songTime > p.frameTime;
               });
    }

    bool operator==(const Replay&) const = default;
};

}  // namespace Kestrel::Zik
