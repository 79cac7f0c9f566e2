#pragma once
// The screen hub: references to the lobby-side screens, the result screens and the full-screen
// loading overlay, with one operation per screen to open it: the screens' navigator. Each screen's
// operation is defined next to that screen.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/content/chart/Difficult.h"
#include "game/core/ui/ScreenNavigator.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class CanvasGroup;
}
namespace Kestrel {
class SkinZikManager;
class UIDailyReward;
}  // namespace Kestrel
namespace Kestrel::Zik {
class GameManager;
}
namespace Kestrel::UI::Lobby {
class UISongsManager;
}
namespace Kestrel::UI::Shop {
class ShopCharacter;
}

namespace Kestrel::UI {

class UILobby;
class UISetting;
class LuckyWheel;
class UiWin;
class UiLose;
class UITimeReward;

class UIController final : public Engine::Behaviour, public ScreenNavigator {
public:
    Zik::GameManager* game = nullptr;  // the game entry object beside the hub
    UILobby* uiLobby = nullptr;
    UISetting* uiSetting = nullptr;
    Lobby::UISongsManager* uiSongManger = nullptr;
    Shop::ShopCharacter* uiShop = nullptr;
    LuckyWheel* uiLuckyWheel = nullptr;
    SkinZikManager* skinZikManager = nullptr;
    UIDailyReward* uiDailyReward = nullptr;
    UiWin* uiWin = nullptr;
    UiLose* uiLose = nullptr;
    UITimeReward* uiOnlineReward = nullptr;
    std::vector<Engine::Ref<Engine::GameObject>> disableWhenPlayGame;
    Engine::UI::CanvasGroup* loading = nullptr;

    void OpenUiLose(const std::string& songId, Database::Difficult diff);
    void OpenUiWin(const std::string& songId, Database::Difficult diff);
    void OpenLoading(bool isLoading, float timeFade);
    void InitShop();
    void OpenShopCharacter() override;
    void OpenSettings() override;
    void OpenTimeOnlineReward() override;
    void OpenLuckyWheel() override;
    void OpenDailyReward() override;
    void SetDisableWhenPlayGame(bool state);
    // Into a battle through the game entry object.
    void Play(const std::string& songID, Database::Difficult songDiff, bool isMashup) override;
    void PlayPractice(const std::string& songID, Database::Difficult songDiff,
                      const Zik::PracticeOptions& options) override;
    void CheckNotiLuckyWheel() override;
    void CheckNotiDailyReward() override;

    // The overlay's alpha and whether it is up (tests).
    float loadingAlpha() const;
    bool loadingActive() const;

private:
    Engine::Tween loadingTween;
};

}  // namespace Kestrel::UI
