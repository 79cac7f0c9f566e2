#pragma once
// Plays a replay's presses back through the real input: at the start of each frame (after the
// song clock has moved) every press or release whose moment has come goes down or up as a finger
// on its lane button, stamped with that moment, as a player's touch is. In the frame of the same
// song time as when it was played, with the same stamp, it is judged exactly as it was. A hold's
// recorded score ticks are given to its button at their moments. A replay whose presses were
// taken before the clock moved for their frame (Replay::PressesTakenBeforeTheClock) has each
// pressed once its frame has passed too: where that frame left the notes, as it was judged.
#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"
#include "game/gameplay/replay/Replay.h"

namespace Engine {
class Application;
class Input;
}  // namespace Engine

namespace Kestrel::Zik {

class GameplayManager;

class ReplayPlayer {
public:
    static constexpr int POINTER_BASE = 760;  // eight fingers a lane
    static constexpr int FINGERS = 8;
    static bool IsReplayPointer(int id) { return id >= POINTER_BASE && id < POINTER_BASE + 4 * FINGERS; }

    // Presses the lane buttons of `battle`; `replay` must outlive the player.
    ReplayPlayer(Engine::Application& app, Engine::Input& input, GameplayManager& battle,
                 const Replay& replay);
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    int presses() const { return pressesDone_; }  // presses (not releases or ticks) played
    bool Done() const { return next_ >= presses_.size(); }

private:
    void Step();
    void Rewind();
    void Finger(const LanePress& press, int64_t stampNs);

    Engine::Application& app_;
    Engine::Input& input_;
    Engine::Ref<GameplayManager> gameplay_;
    const std::vector<LanePress>& presses_;
    bool takenBeforeTheClock_ = false;
    std::size_t next_ = 0;
    std::array<int, 4> held_{};  // fingers down on each lane
    int pressesDone_ = 0;
    unsigned battle_ = 0;  // the battle being played back (a restart starts it over)
    int participant_ = -1;
};

}  // namespace Kestrel::Zik
