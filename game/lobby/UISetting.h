#pragma once
// The settings popup opened from the lobby: music and effects levels, the sound switch (mute),
// the vibration switch, the way to the rate prompt, and the screens for the timing offsets and
// the lane keys. Sound changes are stored and heard at once.
#include "game/core/ui/UICanvas.h"
#include "game/lobby/LobbyIcon.h"

namespace Engine::UI {
class Button;
}

namespace Kestrel::UI::Lobby {
class VolumeControl;
}

namespace Kestrel::UI {

class UICalibration;
class UIKeyBinding;

class UISetting final : public UICanvas {
public:
    // Authored.
    Lobby::LobbyIcon* btnVibrationImg = nullptr;
    Engine::UI::Button* btnVibration = nullptr;
    Engine::UI::Button* btnRateUs = nullptr;
    Engine::UI::Button* btnClose = nullptr;
    Lobby::VolumeControl* musicVolume = nullptr;
    Lobby::VolumeControl* effectsVolume = nullptr;
    Lobby::LobbyIcon* btnSoundImg = nullptr;
    Engine::UI::Button* btnSound = nullptr;
    Engine::UI::Button* btnOffset = nullptr;
    Engine::UI::Button* btnKeys = nullptr;
    UICalibration* uiOffset = nullptr;
    UIKeyBinding* uiKeys = nullptr;
    Lobby::LobbyIcon::Look spriteOn{Lobby::LobbyIcon::Kind::SwitchOn, Engine::Color::Hex(0x5BE37D)};
    Lobby::LobbyIcon::Look spriteOff{Lobby::LobbyIcon::Kind::SwitchOff, Engine::Color::Hex(0x5A5280)};

    void Show(bool isShown, bool isHideMain) override;
    void RestoreSettings();
    void ToggleVibration();
    void ToggleSound();
    void SetMusicVolume(float level);
    void SetEffectsVolume(float level);
    void Rate();
    // Open the timing calibration and the lane keys screens in place of the popup; closing them
    // comes back here.
    void OpenOffset();
    void OpenKeys();
    void OnBackPressed() override;

protected:
    void OnCreated() override;

private:
    float lastLevelClick = -1;  // unscaled time of the last click heard while an effects level moves
    void OpenInstead(UICanvas* screen);
};

}  // namespace Kestrel::UI
