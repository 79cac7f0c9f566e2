#pragma once
// The win screen: the score bar with its stars, the win reward collected plainly or multiplied by
// the needle of the multiplier dial after a rewarded advertisement, and the rate-game scheduling.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/content/chart/Difficult.h"
#include "game/core/ui/UICanvas.h"
#include "game/util/Singleton.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

namespace Kestrel {
class EffectGetCoin;
class UIPointBar;
}  // namespace Kestrel

namespace Kestrel::Zik {
class GameplayManager;
class ReplayViewer;
class UIGameplayManager;
}  // namespace Kestrel::Zik

namespace Kestrel::UI {

class ForceBar;

class UiWin final : public UICanvas, public SingleInstance<UiWin> {
public:
    // Presses going down this long after the screen appears are not yet for its buttons.
    static constexpr double PRESS_GUARD_SECONDS = 0.5;
    static constexpr const char* PLACEMENT_COLLECT = "inter_collect_end_game_win";
    static constexpr const char* PLACEMENT_REWARD = "reward_x3_end_game_win";
    static constexpr const char* TEXT_COLLECT = "Collect +{}";
    static constexpr const char* TEXT_BONUS = "+{}";

    Engine::UI::Button* btnCollectGold = nullptr;
    Engine::UI::Button* btnX3Coin = nullptr;
    Engine::UI::Button* btnReplay = nullptr;  // watch the battle just played
    Engine::UI::Text* txtCoin = nullptr;
    Engine::UI::Text* txtCoinBonus = nullptr;
    Engine::UI::Text* txtDetail = nullptr;  // accuracy, judgements and combo of this battle
    ForceBar* forceBar = nullptr;
    UIPointBar* uiPointBar = nullptr;
    Engine::GameObject* effectWin = nullptr;
    // The battle just played, its screen and the replay viewer, wired by the scene builder.
    Engine::Ref<Zik::GameplayManager> battle;
    Engine::Ref<Zik::UIGameplayManager> screen;
    Engine::Ref<Zik::ReplayViewer> replayViewer;
    Engine::Ref<EffectGetCoin> coinFly;  // the coins that fly to the gold counter

    int Gold() const { return gold; }

    void Show(bool isShown, bool isHideMain) override;
    bool IsShown() const;
    void Init(const std::string& songId, Database::Difficult diff);
    void GetDateEndGame(const std::string& songId, Database::Difficult diff);
    void SetInteractableButton(bool state);
    void OnBackPressed() override {}
    void OnClickCollect();
    void OnClickMultiply();
    void OnClickReplay();
    void OnRewarded(int x);

protected:
    void OnCreated() override;
    void OnDestroy() override;
    void OnDisable() override;
    void Update() override;

    int gold = 0;

private:
    Engine::Routine PlayWinMusicLater();
    Engine::Routine ShowRateLater();
    Engine::Routine Leave(bool isShowInter);
};

}  // namespace Kestrel::UI
