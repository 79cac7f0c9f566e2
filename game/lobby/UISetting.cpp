/*
 * Connects the settings popup's buttons and sliders to the stored player settings. A change is
 * written to PlayerDataManager first; for sound, SoundManager is then told to apply settings
 * without being passed a value. The controls are filled from the store on creation and whenever
 * the popup is shown. The timing and key screens take the popup's place and bring it back through
 * their close action.
 */
#include "game/lobby/UISetting.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/core/SoundManager.h"
#include "game/core/ui/PopupRateGame.h"
#include "game/lobby/UICalibration.h"
#include "game/lobby/UIKeyBinding.h"
#include "game/lobby/VolumeControl.h"
#include "game/player/PlayerDataManager.h"

namespace Kestrel::UI {

void UISetting::OnCreated() {
    if (btnVibration) btnVibration->onClick.Subscribe([this] { ToggleVibration(); });
    if (btnRateUs) btnRateUs->onClick.Subscribe([this] { Rate(); });
    if (btnClose) btnClose->onClick.Subscribe([this] { OnBackPressed(); });
    if (btnSound) btnSound->onClick.Subscribe([this] { ToggleSound(); });
    if (musicVolume) musicVolume->OnChanged.Subscribe([this](float level) { SetMusicVolume(level); });
    if (effectsVolume) effectsVolume->OnChanged.Subscribe([this](float level) { SetEffectsVolume(level); });
    if (btnOffset) btnOffset->onClick.Subscribe([this] { OpenOffset(); });
    if (btnKeys) btnKeys->onClick.Subscribe([this] { OpenKeys(); });
    RestoreSettings();
}

void UISetting::Show(bool isShown, bool isHideMain) {
    UICanvas::Show(isShown, isHideMain);
    if (isShown) RestoreSettings();  // what is stored now, whoever changed it
}

// Without a player store the controls show defaults: both switches on and both levels at 1.0. The
// sound switch is inverted, because the store keeps "muted" while the switch shows "on".
void UISetting::RestoreSettings() {
    const auto* player = Zik::PlayerDataManager::Instance();
    const bool on = !player || player->GetVibrationSetting();
    if (btnVibrationImg) btnVibrationImg->SetLook(on ? spriteOn : spriteOff);
    if (btnSoundImg) btnSoundImg->SetLook(!player || !player->GetSoundMuted() ? spriteOn : spriteOff);
    if (musicVolume) musicVolume->SetValue(player ? player->GetMusicVolume() : 1.0f);
    if (effectsVolume) effectsVolume->SetValue(player ? player->GetEffectsVolume() : 1.0f);
}

void UISetting::ToggleSound() {
    auto* player = Zik::PlayerDataManager::Instance();
    if (!player) return;
    const bool muted = !player->GetSoundMuted();
    player->SetSoundMuted(muted);
    auto* sound = SoundManager::Instance();
    // Applied before the click below, so that the click confirming an unmute is played under the
    // new setting.
    if (sound) sound->ApplySoundSettings();
    if (sound && !muted) sound->PlaySoundButton();  // turning the sound on is heard
    if (btnSoundImg) btnSoundImg->SetLook(muted ? spriteOff : spriteOn);
}

void UISetting::SetMusicVolume(float level) {
    auto* player = Zik::PlayerDataManager::Instance();
    if (!player) return;
    player->SetMusicVolume(level);
    if (auto* sound = SoundManager::Instance()) sound->ApplySoundSettings();
}

void UISetting::SetEffectsVolume(float level) {
    auto* player = Zik::PlayerDataManager::Instance();
    if (!player) return;
    player->SetEffectsVolume(level);
    auto* sound = SoundManager::Instance();
    if (!sound) return;
    sound->ApplySoundSettings();
    // A click at the new level lets the player hear it; a drag sounds a few, not one per move.
    const float now = Engine::Time::unscaledTime();
    // A negative lastLevelClick means no click yet, so the first change sounds. Changes at 10.00,
    // 10.05 and 10.13 s click at the first and third (0.13 >= 0.12); the second is silent, though
    // its level is already stored and applied.
    if (lastLevelClick < 0 || now - lastLevelClick >= 0.12f) {
        lastLevelClick = now;
        sound->PlaySoundButton();
    }
}

void UISetting::ToggleVibration() {
    // The click precedes the store check, so a tap is heard even when there is no store to change.
    if (auto* sound = SoundManager::Instance()) sound->PlaySoundButton();
    auto* player = Zik::PlayerDataManager::Instance();
    if (!player) return;
    const bool on = !player->GetVibrationSetting();
    player->SetVibrationSetting(on);
    if (btnVibrationImg) btnVibrationImg->SetLook(on ? spriteOn : spriteOff);
}

void UISetting::Rate() {
    Show(false, true);
    if (auto* prompt = PopupRateGame::Instance()) prompt->Show();
}

void UISetting::OpenOffset() {
    OpenInstead(uiOffset);
}
void UISetting::OpenKeys() {
    OpenInstead(uiKeys);
}

void UISetting::OpenInstead(UICanvas* screen) {
    // Returning before the popup is hidden keeps it on screen when the target was not wired.
    if (!screen) return;
    if (auto* sound = SoundManager::Instance()) sound->PlaySoundButton();
    Show(false, true);
    // Set before the screen is shown, so its closing can lead back here. Going through this
    // class's Show also reloads the stored settings. The lambda holds this, so the popup must
    // still exist when the screen closes.
    screen->SetActionClose([this] { Show(true, true); });
    screen->Show(true, true);
}

void UISetting::OnBackPressed() {
    UICanvas::OnBackPressed();
    if (auto* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

}  // namespace Kestrel::UI
