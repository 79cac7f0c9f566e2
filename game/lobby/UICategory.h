#pragma once
// One tab of the song browser: an authored category, a generated one ("Hot & New", "Everyone
// Sings it") or the disabled "Coming soon..." tab. A generated tab shows a notice badge until it
// is first opened, and again whenever it comes back into view while not open.
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/content/CategoryData.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Button;
class Image;
class Text;
}  // namespace Engine::UI

namespace Kestrel::UI::Lobby {

class UISongsManager;

class UICategory final : public Engine::Behaviour {
public:
    static constexpr std::string_view COMING_SOON = "Coming soon...";

    // Authored.
    Engine::UI::Button* btnCategory = nullptr;
    Engine::UI::Text* txtCategory = nullptr;
    Engine::UI::Image* imgNormal = nullptr;
    Engine::UI::Image* imgActive = nullptr;
    Engine::UI::Image* imgComing = nullptr;
    Engine::GameObject* iconNoti = nullptr;
    Engine::Color textNormal = Engine::Color::Hex(0xB9B1E0);
    Engine::Color textActive = Engine::Color::Hex(0xFFFFFF);
    // Tab width for a caption of this many characters, before the caption is measured.
    float minWidth = 200, paddingWidth = 76;

    const Database::CategoryData* categoryData = nullptr;
    UISongsManager* uiSongsManager = nullptr;
    int ShowNotice = 0;

    bool IsActive() const { return isActive; }

    void Init(UISongsManager* manager, const Database::CategoryData& data);
    void ActiveTab();
    void DisableTab();
    void SetNoti(bool state);
    void CheckNoti();
    void SetComingSoon();
    void OnClick();

protected:
    void OnEnable() override;

private:
    void FitToCaption();
    bool isActive = false;
    bool bound = false;
};

}  // namespace Kestrel::UI::Lobby
