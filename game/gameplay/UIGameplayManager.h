#pragma once
// Root of the gameplay screen: owns the pause screen, the countdown, the HUD and the stage,
// switches the screen's touch input, prepares it when a result screen opens, and runs the two
// ways out of a battle (home and restart) behind the loading overlay.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/util/Singleton.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Canvas;
class Button;
class GraphicRaycaster;
}  // namespace Engine::UI

namespace Kestrel {
class UIPause;
class UICountdown;
class UIGameplayInfo;
class UIGameplayStage;
class UIFirstBattleGuide;
}  // namespace Kestrel

namespace Kestrel::Zik {

class GameplayManager;

class UIGameplayManager final : public Engine::Behaviour, public SingleInstance<UIGameplayManager> {
public:
    Engine::UI::Canvas* my = nullptr;
    Engine::UI::Button* pauseButton = nullptr;
    UIPause* uiPause = nullptr;
    UICountdown* uiCountdown = nullptr;
    UIGameplayInfo* uiGameplayInfo = nullptr;
    UIGameplayStage* uiGameplayStage = nullptr;
    UIFirstBattleGuide* firstBattleGuide = nullptr;
    Engine::UI::GraphicRaycaster* gameplayRaycaster = nullptr;
    std::vector<Engine::GameObject*> hiddenOnWin;
    // The battle this screen shows.
    Engine::Ref<GameplayManager> battle;

    void SetGameplayRaycaster(bool state);
    bool GameplayRaycasterEnabled() const;
    void SetupWhenShowPopupWinLose(bool isWin);
    void SetPauseInteractable(bool state);
    void GoHome(bool showInter, std::string placement, std::function<void()> callback, float time);
    void RestartGame(bool showInter, std::string placement, std::function<void()> callback, float time);
    Engine::Routine IEGoHome(bool showInter, std::string placement, std::function<void()> callback,
                             float time, float timeFade);
    Engine::Routine IERestart(bool showInter, std::string placement, std::function<void()> callback,
                              float time, float timeFade);

protected:
    // An interruption (a full-screen advertisement, a minimised window) pauses a running battle
    // the way the pause button does, so nothing is missed behind it; so does another window
    // taking the keyboard's focus.
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Kestrel::Zik
