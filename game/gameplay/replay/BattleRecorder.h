#pragma once
// Writes down one battle as it is played (the presses where they enter the lane buttons, the
// mashup's draws), into room made when the battle starts, so a frame of the battle allocates
// nothing for it.
#include <cstddef>
#include <string>

#include "game/gameplay/replay/Replay.h"

namespace Kestrel::Zik {

class BattleRecorder {
public:
    // Room for this many presses and releases per second of music, besides two per note.
    static constexpr std::size_t PRESSES_PER_SECOND = 24;

    // A new battle; what was recorded before is forgotten.
    void Begin(Replay header, std::size_t chartNotes, double musicSeconds);
    void Press(int lane, double songTime, double frameTime, LanePress::Kind kind);
    void MashupPick(int index);
    // False when nothing was being recorded (a battle already finished).
    bool Finish(bool won, int score, int misses);
    bool Finished() const { return finished_; }
    const Replay& Recording() const { return replay_; }

private:
    Replay replay_;
    bool recording_ = false;
    bool finished_ = false;
};

}  // namespace Kestrel::Zik
