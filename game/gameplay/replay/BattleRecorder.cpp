/*
 * Fills one Replay while a battle is played. `Begin` installs the header and opens the recording,
 * `Press` and `MashupPick` append to it, and `Finish` writes the result and closes it. Outside
 * that span the appending calls do nothing, and the last recording stays readable until the next
 * `Begin`.
 */
#include "game/gameplay/replay/BattleRecorder.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Kestrel::Zik {

void BattleRecorder::Begin(Replay header, std::size_t chartNotes, double musicSeconds) {
    // The old buffers are taken out before the header overwrites them and put back emptied, so
    // their capacity is reused.
    std::vector<LanePress> presses = std::move(replay_.presses);
    std::vector<int> picks = std::move(replay_.mashupPicks);
    replay_ = std::move(header);
    presses.clear();
    picks.clear();
    // The countdown's five seconds and the closing wait are pressable too.
    const double seconds = std::max(0.0, musicSeconds) + 15.0;
    // For 100 notes and 120 s of music this is 200 + 135 * 24 = 3440 entries.
    presses.reserve(
        std::max(presses.capacity(), 2 * chartNotes + std::size_t(std::ceil(seconds)) * PRESSES_PER_SECOND));
    picks.reserve(std::max<std::size_t>(picks.capacity(), 256));
    replay_.presses = std::move(presses);
    replay_.mashupPicks = std::move(picks);
    recording_ = true;
    finished_ = false;
}

void BattleRecorder::Press(int lane, double songTime, double frameTime, LanePress::Kind kind) {
    if (!recording_) return;
    // The mask keeps the two low bits, so the stored lane is within 0 to 3.
    replay_.presses.push_back({songTime, frameTime, int8_t(lane & 3), kind});
}

void BattleRecorder::MashupPick(int index) {
    if (recording_) replay_.mashupPicks.push_back(index);
}

bool BattleRecorder::Finish(bool won, int score, int misses) {
    if (!recording_) return false;
    replay_.won = won;
    replay_.score = score;
    replay_.misses = misses;
    recording_ = false;
    finished_ = true;
    return true;
}

}  // namespace Kestrel::Zik
