#pragma once
// The pause screen: resume (through the resume countdown), restart and home; a pause left open
// longer than `timeShowInter` seconds asks for an interstitial once.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/ui/UICanvas.h"

namespace Engine::UI {
class Button;
}

namespace Kestrel::Zik {
class UIGameplayManager;
class ReplayViewer;
}  // namespace Kestrel::Zik

namespace Kestrel {

class UIPause final : public UI::UICanvas {
public:
    static constexpr const char* PLACEMENT_LONG_PAUSE = "inter_long_in_pause_game";
    static constexpr const char* PLACEMENT_RESUME = "inter_resume_pause_game";
    static constexpr const char* PLACEMENT_RESTART = "inter_restart_pause_game";
    static constexpr const char* PLACEMENT_HOME = "inter_home_pause_game";

    Engine::UI::Button* buttonResume = nullptr;
    Engine::UI::Button* buttonRestart = nullptr;
    Engine::UI::Button* buttonHome = nullptr;
    // The gameplay screen that restarts or leaves the battle, and the replay a Home leaves.
    Engine::Ref<Zik::UIGameplayManager> screen;
    Engine::Ref<Zik::ReplayViewer> replayViewer;
    float timeShowInter = 15;

    void Show(bool isShown, bool isHideMain) override;
    bool IsShown() const;
    void OnClickResume();
    void OnClickRestart();
    void OnClickHome();
    void OnBackPressed() override {}
    float TimerPause() const { return timerPause; }

protected:
    void OnCreated() override;
    void OnEnable() override;

private:
    Engine::Routine LongPauseTimer();
    float timerPause = 0;
};

}  // namespace Kestrel
