#include "app/kestrel/BotPlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/gameplay/ButtonPress.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/MusicNote.h"
#include "game/gameplay/UIGameplayManager.h"

namespace Kestrel::App {

namespace {
constexpr int POINTER_BASE = 700;    // touch ids of the bot's four fingers
constexpr double MASH_REACH = 0.25;  // seconds around a note's moment that a masher hammers
}  // namespace

std::optional<BotPlayer::Kind> BotPlayer::Parse(const std::string& name) {
    if (name == "perfect") return Kind::Perfect;
    if (name == "good") return Kind::Good;
    if (name == "random") return Kind::Random;
    if (name == "idle") return Kind::Idle;
    if (name == "mash") return Kind::Mash;
    return std::nullopt;
}

const char* BotPlayer::Name(Kind kind) {
    switch (kind) {
        case Kind::Perfect:
            return "perfect";
        case Kind::Good:
            return "good";
        case Kind::Random:
            return "random";
        case Kind::Idle:
            return "idle";
        case Kind::Mash:
            return "mash";
    }
    return "idle";
}

BotPlayer::BotPlayer(Engine::Application& app, Engine::Input& input, Kind kind, uint64_t seed)
    : app_(app), input_(input), kind_(kind), rng_(seed) {
    participant_ = app_.AddParticipant(Engine::FramePhase::PlatformEvents, [this] { Step(); });
}

BotPlayer::~BotPlayer() {
    app_.RemoveParticipant(participant_);
    for (int lane = 0; lane < 4; ++lane)
        if (lanes_[size_t(lane)].down) Up(lane);
}

float BotPlayer::PressOffset(float unitsPerSecond) {
    std::uniform_real_distribution<float> unit(0, 1);
    switch (kind_) {
        case Kind::Good: {
            const float d = 75.0f + unit(rng_) * 95.0f;  // inside (64, 176]
            return unit(rng_) < 0.5f ? d : -d;
        }
        case Kind::Random: {
            std::normal_distribution<float> spread(0.0f, 0.055f);  // seconds
            return spread(rng_) * unitsPerSecond;
        }
        default:
            return 0;
    }
}

void BotPlayer::Down(int lane, int64_t atNs) {
    Zik::GameplayManager* gm = Zik::GameplayManager::Instance();
    if (!gm || lane >= int(gm->ControlButtons.size())) return;
    const Engine::Vector3 p = gm->ControlButtons[size_t(lane)]->transform()->position();
    input_.PointerDown(POINTER_BASE + lane, {p.x, p.y}, atNs);
    lanes_[size_t(lane)].down = true;
    ++presses_;
}

void BotPlayer::Up(int lane, int64_t atNs) {
    Zik::GameplayManager* gm = Zik::GameplayManager::Instance();
    Engine::Vector2 at{0, 0};
    if (gm && lane < int(gm->ControlButtons.size())) {
        const Engine::Vector3 p = gm->ControlButtons[size_t(lane)]->transform()->position();
        at = {p.x, p.y};
    }
    input_.PointerUp(POINTER_BASE + lane, at, atNs);
    lanes_[size_t(lane)].down = false;
}

void BotPlayer::Step() {
    const int64_t now = Engine::Time::frameStampNanoseconds();
    const int64_t after = std::exchange(previousStampNs_, now);
    if (kind_ == Kind::Idle) return;
    Zik::GameplayManager* gm = Zik::GameplayManager::Instance();
    if (!gm || gm->ControlButtons.size() < 4 || Engine::Time::timeScale() == 0) return;
    auto* ui = Zik::UIGameplayManager::Instance();
    if (ui && !ui->GameplayRaycasterEnabled()) return;
    // A player stops once the battle is over (the result screen takes no lane presses).
    if (!gm->InBattle()) return;
    if (kind_ == Kind::Mash) {
        Mash(after, now);
        return;
    }
    std::uniform_real_distribution<float> unit(0, 1);

    for (int lane = 0; lane < 4; ++lane) {
        Lane& state = lanes_[size_t(lane)];
        const float line = gm->ControlButtons[size_t(lane)]->LaneY();

        // A hold in progress: let go at its end (the note leaves play) or where the plan says.
        if (MusicNote* held = state.holding.Get()) {
            const bool over = !held->isActiveAndEnabled() || !held->hitedByPlayer;
            const bool early = state.releaseBelow >= 0 && line - held->LaneY() > state.releaseBelow;
            if (over || early) {
                if (state.down) Up(lane);
                state.holding.Reset();
            }
        } else if (state.down) {
            Up(lane);  // a tap is let go the frame after
        }

        // The next note of the lane that nobody holds.
        MusicNote* next = nullptr;
        for (const auto& ref : gm->CurrentPlayerNotes[size_t(lane)]) {
            MusicNote* n = ref.Get();
            if (n && n->isActive && !n->hitedByPlayer) {
                next = n;
                break;
            }
        }
        if (!next) continue;
        const float speed = -next->noteSpeed;
        if (state.target.Get() != next) {
            state.target = next;
            state.skip = kind_ == Kind::Random && unit(rng_) < 0.05f;
            state.pressAt = kind_ == Kind::Perfect ? 0.0f : PressOffset(speed);
        }
        if (state.skip) continue;
        // The moment the note reaches its press point, on the song clock and then on the frame
        // stamps' timeline; pressed once that moment has passed, stamped with it.
        const double pressSongTime =
            next->positionMusicTime + double(next->LaneY() - line - state.pressAt) / double(speed);
        const int64_t pressNs = gm->Clock().StampAt(pressSongTime);
        if (pressNs > now) continue;
        if (state.holding.Get() && state.down) {
            Up(lane);
            state.holding.Reset();
        }
        Down(lane, std::clamp(pressNs, after, now));
        if (next->isActiveAndEnabled() && next->hitedByPlayer) {
            state.holding = next;
            state.releaseBelow = -1;
            if (kind_ == Kind::Random && unit(rng_) < 0.15f)
                state.releaseBelow = next->lengthAlive * unit(rng_);
        }
        state.target.Reset();
    }
    // Now and then a random player taps a lane with nothing in reach.
    if (kind_ == Kind::Random && unit(rng_) < 0.002f) {
        const int lane = int(unit(rng_) * 4) & 3;
        if (!lanes_[size_t(lane)].down && !lanes_[size_t(lane)].holding.Get()) Down(lane, now);
    }
}

void BotPlayer::Mash(int64_t after, int64_t now) {
    // Only while a note of any lane is within reach of the line: then every lane gets hammered.
    const Zik::GameplayManager* gm = Zik::GameplayManager::Instance();
    const double songNow = gm->Clock().Now();
    bool noteNear = false;
    for (size_t lane = 0; lane < 4 && !noteNear; ++lane) {
        const float line = gm->ControlButtons[lane]->LaneY();
        for (const auto& ref : gm->CurrentPlayerNotes[lane]) {
            const MusicNote* n = ref.Get();
            if (!n || !n->isActive || n->hitedByPlayer || n->noteSpeed >= 0) continue;
            const double reachesLine =
                n->positionMusicTime + double(n->LaneY() - line) / double(-n->noteSpeed);
            noteNear = std::fabs(reachesLine - songNow) < MASH_REACH;
            break;
        }
    }
    std::uniform_real_distribution<float> unit(0, 1);
    auto between = [&] { return after + int64_t(double(unit(rng_)) * double(now - after)); };
    for (int lane = 0; lane < 4; ++lane) {
        const bool down = lanes_[size_t(lane)].down;
        if (!down && !noteNear) continue;
        // About eight presses a second on each lane.
        const float roll = unit(rng_);
        if (roll < 0.75f) continue;
        const int64_t first = between();
        if (down) {
            Up(lane, first);
            if (noteNear && roll > 0.95f) Down(lane, std::max(first, between()));  // up and down again
        } else {
            Down(lane, first);
            if (roll > 0.95f) Up(lane, std::max(first, between()));  // a tap inside the frame
        }
    }
}

}  // namespace Kestrel::App
