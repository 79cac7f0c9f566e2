#pragma once
// The lose screen: the boy, in the skin he wears, drops his microphone and stays down; a line of
// detail on the battle; retry the song or go home.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/ui/UICanvas.h"
#include "game/util/Singleton.h"

namespace Engine {
class SkeletonView;
class TrackEntry;
}  // namespace Engine
namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

namespace Kestrel {
struct SkinTextureData;
}

namespace Kestrel::Zik {
class GameplayManager;
class ReplayViewer;
class UIGameplayManager;
}  // namespace Kestrel::Zik

namespace Kestrel::UI {

class UiLose final : public UICanvas, public SingleInstance<UiLose> {
public:
    // Presses going down this long after the screen appears are not yet for its buttons.
    static constexpr double PRESS_GUARD_SECONDS = 0.5;
    static constexpr const char* PLACEMENT_RETRY = "inter_retry_end_game_lose";
    static constexpr const char* PLACEMENT_HOME = "inter_home_end_game_lose";

    Engine::UI::Button* btnRetry = nullptr;
    Engine::UI::Button* btnHome = nullptr;
    Engine::UI::Button* btnReplay = nullptr;  // watch the battle just played
    Engine::SkeletonView* boyDieSkeletonView = nullptr;
    Engine::UI::Text* txtDetail = nullptr;
    const SkinTextureData* dataTextureSkin = nullptr;
    // The battle just played, its screen and the replay viewer, wired by the scene builder.
    Engine::Ref<Zik::GameplayManager> battle;
    Engine::Ref<Zik::UIGameplayManager> screen;
    Engine::Ref<Zik::ReplayViewer> replayViewer;

    void Show(bool isShown, bool isHideMain) override;
    bool IsShown() const;
    void OnPlayerSongAction();
    void OnCompletePlayerAnimation(Engine::TrackEntry* entry);
    void SetInteractableButton(bool state);
    void OnBackPressed() override {}
    void OnClickRetry();
    void OnClickHome();
    void OnClickReplay();

protected:
    void OnCreated() override;
    void OnDestroy() override;
    void OnDisable() override;

private:
    Engine::Routine PlayLoseMusicLater();
    int completeHandler = 0;
};

}  // namespace Kestrel::UI
