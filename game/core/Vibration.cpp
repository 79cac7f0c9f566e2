#include "game/core/Vibration.h"

#include "engine/platform/Vibration.h"
#include "game/player/PlayerDataManager.h"

namespace Kestrel::Utils {

void Vibration::Vibrate(int64_t milliseconds) {
    // Without a player record there is no setting to honour, so nothing vibrates.
    Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance();
    if (player && player->GetVibrationSetting()) Engine::VibrationService::Vibrate(milliseconds);
}

void Vibration::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    Engine::VibrationService::VibratePattern(pattern, repeat);
}

bool Vibration::HasVibrator() {
    return Engine::VibrationService::HasVibrator();
}

void Vibration::Cancel() {
    Engine::VibrationService::Cancel();
}

}  // namespace Kestrel::Utils
