#pragma once
// The settings popup opened from the lobby: the vibration switch and the way to the rate prompt.
// Sound and music have no switches here; their saved settings apply at start-up.
#include "game/core/ui/UICanvas.h"
#include "game/lobby/LobbyIcon.h"

namespace Engine::UI {
class Button;
}

namespace Kestrel::UI {

class UISetting final : public UICanvas {
public:
    // Authored.
    Lobby::LobbyIcon* btnVibrationImg = nullptr;
    Engine::UI::Button* btnVibration = nullptr;
    Engine::UI::Button* btnRateUs = nullptr;
    Engine::UI::Button* btnClose = nullptr;
    Lobby::LobbyIcon::Look spriteOn{Lobby::LobbyIcon::Kind::SwitchOn, Engine::Color::Hex(0x5BE37D)};
    Lobby::LobbyIcon::Look spriteOff{Lobby::LobbyIcon::Kind::SwitchOff, Engine::Color::Hex(0x5A5280)};

    void RestoreSettings();
    void ToggleVibration();
    void Rate();
    void OnBackPressed() override;

protected:
    void OnCreated() override;
};

}  // namespace Kestrel::UI
