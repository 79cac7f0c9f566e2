#pragma once
// Plays a battle headless through the real lane buttons: at the start of each frame it looks at
// the live notes and presses and releases pointers on the buttons as a player would. A press is
// stamped with the moment between the frames at which the bot meant it (when the note reached its
// press point), and judged at that moment, as a player's key is.
//   perfect  presses each note as it reaches the line, holds each hold to its end
//   good     presses each note within the good window (early or late), holds to the end
//   random   human-like: timing spread, some notes missed, stray presses, holds let go early
//   idle     never presses
//   mash     cannot read the notes: whenever one nears the line it hammers all four lanes, each
//            going down or up (now and then both in one frame) at moments of its own between frames
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "engine/core/Ref.h"

namespace Engine {
class Application;
class Input;
}  // namespace Engine

namespace Kestrel {
class MusicNote;
}

namespace Kestrel::App {

class BotPlayer {
public:
    enum class Kind { Perfect, Good, Random, Idle, Mash };
    static std::optional<Kind> Parse(const std::string& name);
    static const char* Name(Kind kind);

    BotPlayer(Engine::Application& app, Engine::Input& input, Kind kind, uint64_t seed);
    ~BotPlayer();
    BotPlayer(const BotPlayer&) = delete;
    BotPlayer& operator=(const BotPlayer&) = delete;

    int presses() const { return presses_; }

private:
    void Step();
    void Down(int lane, int64_t atNs);
    void Up(int lane, int64_t atNs = INT64_MIN);  // INT64_MIN: Input's NOW, this frame
    void Mash(int64_t after, int64_t now);
    // Lane units from the button line at which this bot presses the note (positive: early).
    float PressOffset(float unitsPerSecond);

    struct Lane {
        bool down = false;
        Engine::Ref<MusicNote> target;   // the next note this bot means to press, and its plan
        float pressAt = 0;               // lane units above the line
        bool skip = false;               // a note this bot lets pass
        Engine::Ref<MusicNote> holding;  // the hold note being held
        float releaseBelow = -1;         // let go once the head is this far below the line (< 0: at the end)
    };

    Engine::Application& app_;
    Engine::Input& input_;
    Kind kind_;
    std::mt19937_64 rng_;
    std::array<Lane, 4> lanes_{};
    int participant_ = -1;
    int presses_ = 0;
    int64_t previousStampNs_ = 0;  // the frame before this one: presses are meant after it
};

}  // namespace Kestrel::App
