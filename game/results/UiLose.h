#pragma once
// The lose screen: the boy drops his microphone; retry the song or go home.
#include "game/core/ui/UICanvas.h"
#include "engine/core/Routine.h"

namespace Engine {
class SkeletonView;
class TrackEntry;
}  // namespace Engine
namespace Engine::UI {
class Button;
}

namespace Kestrel::UI {

class UiLose final : public UICanvas {
public:
    static inline UiLose* Instance = nullptr;
    static constexpr const char* PLACEMENT_RETRY = "inter_retry_end_game_lose";
    static constexpr const char* PLACEMENT_HOME = "inter_home_end_game_lose";

    Engine::UI::Button* btnRetry = nullptr;
    Engine::UI::Button* btnHome = nullptr;
    Engine::SkeletonView* boyDieSkeletonView = nullptr;

    void Show(bool isShown, bool isHideMain) override;
    bool IsShown() const;
    void OnPlayerSongAction();
    void OnCompletePlayerAnimation(Engine::TrackEntry* entry);
    void SetInteractableButton(bool state);
    void OnBackPressed() override {}
    void OnClickRetry();
    void OnClickHome();

protected:
    void OnCreated() override;
    void OnDestroy() override;
    void OnDisable() override;

private:
    Engine::Routine PlayLoseMusicLater();
    int completeHandler = 0;
};

}  // namespace Kestrel::UI
