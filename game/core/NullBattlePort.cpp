/*
 * Answers battle requests by logging them and returning at once, so the caller never waits for a
 * screen or a service. It keeps no state, which lets one shared instance serve as the fallback
 * port.
 */
#include "game/core/NullBattlePort.h"

#include "engine/core/Log.h"

namespace Kestrel {

void NullBattlePort::OpenLoading(bool isLoading, float timeFade) {
    Engine::Log::Infof("Battle", "loading overlay {} ({} s): no screen hub", isLoading ? "in" : "out",
                       timeFade);
}

void NullBattlePort::OpenUiWin(const std::string& songID, Database::Difficult) {
    Engine::Log::Infof("Battle", "\"{}\" won: no screen hub to show it", songID);
}

void NullBattlePort::OpenUiLose(const std::string& songID, Database::Difficult) {
    Engine::Log::Infof("Battle", "\"{}\" lost: no screen hub to show it", songID);
}

void NullBattlePort::ShowInterstitial(const std::string& placement) {
    Engine::Log::Infof("Battle", "interstitial \"{}\" requested: no advertisement available", placement);
}

// The reward callback is dropped without being called; the false result is the caller's only sign
// that no reward will come, so it must not wait for one.
bool NullBattlePort::ShowAdsReward(std::function<void(int)>, const std::string& placement, bool) {
    Engine::Log::Infof("Battle", "rewarded \"{}\" requested: no advertisement available", placement);
    return false;
}

void NullBattlePort::ShowRatePopup() {
    Engine::Log::Info("rate prompt requested: not available");
}

}  // namespace Kestrel
