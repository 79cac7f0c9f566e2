#pragma once
// Watching a replay in the game: what was on screen goes behind the loading overlay, the battle
// plays from the replay's presses (ReplayPlayer) with nothing stored, and at its end (or when the
// watcher leaves it from the pause screen) the game goes back to where the watch was started
// from: the screen that `back` shows again, else the lobby.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/gameplay/replay/Replay.h"
#include "game/util/Singleton.h"

namespace Engine {
class GameObject;
class Input;
}  // namespace Engine

namespace Kestrel::Zik {

class GameplayManager;
class ReplayPlayer;
class UIGameplayManager;

class ReplayViewer final : public Engine::Behaviour, public SingleInstance<ReplayViewer> {
public:
    // Seconds the end of a watched battle stays on screen before the way back.
    static constexpr float END_HOLD = 1.5f;

    Engine::Input* input = nullptr;  // where the replay's fingers press
    // The battle that plays the replay, and its screen that goes home or back at the end.
    Engine::Ref<GameplayManager> battle;
    Engine::Ref<UIGameplayManager> screen;
    Engine::GameObject* badge = nullptr;  // shown while a replay plays

    ReplayViewer();
    ~ReplayViewer() override;

    // Why this game cannot play `replay` back as it was played (its song is missing, its chart
    // changed, its mashup opponents are not all here); nothing when it can.
    static std::optional<std::string> CannotWatch(const Replay& replay);

    // Starts watching (`leave` hides what was on screen once the overlay covers it); the reason
    // when it cannot (CannotWatch, or a watch already running).
    std::optional<std::string> Watch(Replay replay, std::function<void()> leave, std::function<void()> back);
    // From the pause screen: the watch stops and the game goes back.
    void StopWatching();
    bool IsWatching() const { return replay_.has_value(); }
    // The finished watch's presses played (for the result line of `--replay`).
    int PressesPlayed() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine Begin();
    Engine::Routine GoBack(float hold);

    std::optional<Replay> replay_;
    std::unique_ptr<ReplayPlayer> player_;
    std::function<void()> leave_, back_;
    Engine::CoroutineHandle routine_;
    int endHandler_ = 0;
    bool ending_ = false;
    int pressesPlayed_ = 0;
};

}  // namespace Kestrel::Zik
