#include "game/lobby/UISetting.h"

#include "engine/ui/Button.h"
#include "game/core/SoundManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/results/PopupRateGame.h"

namespace Kestrel::UI {

void UISetting::OnCreated() {
    if (btnVibration) btnVibration->onClick.Subscribe([this] { ToggleVibration(); });
    if (btnRateUs) btnRateUs->onClick.Subscribe([this] { Rate(); });
    if (btnClose) btnClose->onClick.Subscribe([this] { OnBackPressed(); });
    RestoreSettings();
}

void UISetting::RestoreSettings() {
    const auto* player = Zik::PlayerDataManager::Instance;
    const bool on = !player || player->GetVibrationSetting();
    if (btnVibrationImg) btnVibrationImg->SetLook(on ? spriteOn : spriteOff);
}

void UISetting::ToggleVibration() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySoundButton();
    auto* player = Zik::PlayerDataManager::Instance;
    if (!player) return;
    const bool on = !player->GetVibrationSetting();
    player->SetVibrationSetting(on);
    if (btnVibrationImg) btnVibrationImg->SetLook(on ? spriteOn : spriteOff);
}

void UISetting::Rate() {
    Show(false, true);
    if (auto* prompt = PopupRateGame::Instance()) prompt->Show();
}

void UISetting::OnBackPressed() {
    UICanvas::OnBackPressed();
    if (auto* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

}  // namespace Kestrel::UI
