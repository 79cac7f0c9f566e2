#pragma once
// The game entry object of the master scene: sizes the tweening library, fixes the frame
// rate, switches the engine log off, starts the ads, the lobby music and the gameplay scene, and
// carries every play request from the lobby into a battle.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "game/content/chart/Difficult.h"
#include "game/core/PracticeOptions.h"
#include "game/util/Singleton.h"

namespace Engine::UI {
class Camera;
}

namespace Kestrel::UI {
class UIController;
}

namespace Kestrel::Zik {

class GameManager final : public Engine::Behaviour, public SingleInstance<GameManager> {
public:
    static constexpr int TWEEN_CAPACITY = 200;
    static constexpr int SEQUENCE_CAPACITY = 125;
    static constexpr int TARGET_FRAME_RATE = 60;

    Engine::UI::Camera* LobbyCamera = nullptr;
    UI::UIController* uiController = nullptr;
    // Development runs keep the engine log on (the `--log` flag).
    bool keepLogOn = false;

    Engine::Routine Init();
    void LoadLevel();
    void Play(const std::string& songID, Database::Difficult songDiff, bool isMashup);
    // A practice run of the song: not counted as a play, not reported, no advertisement.
    void PlayPractice(const std::string& songID, Database::Difficult songDiff,
                      const PracticeOptions& options);
    Engine::Routine IEPlay(std::string songID, Database::Difficult songDiff, bool isMashup, float time,
                           std::optional<PracticeOptions> practice = std::nullopt);

    // The additive load of the gameplay scene, started by LoadLevel.
    const std::shared_ptr<Engine::AsyncOperation>& gameplayLoad() const { return gameplayLoad_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Engine::AsyncOperation> gameplayLoad_;
};

}  // namespace Kestrel::Zik
