/*
 * Registers the level controller for static access, clears the result through the set-up step in
 * Start, and records an outcome when the level ends.
 */
#include "game/core/level/LevelManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Kestrel {

void LevelManager::Awake() {
    RegisterInstance();
}

void LevelManager::Start() {
    SetUpLevelEnvironment();
}

// A destroyed controller must not stay reachable through Instance.
void LevelManager::OnDestroy() {
    ClearInstance();
}

void LevelManager::SetUpLevelEnvironment() {
    ResetLevelState();
}

void LevelManager::ResetLevelState() {
    Result = LevelResult::NotDecided;
}

void LevelManager::EndGame(LevelResult result) {
    // The first result wins: after Win, EndGame(Lose) leaves Win and logs a warning.
    if (Result == LevelResult::NotDecided) {
        Result = result;
        return;
    }
    Engine::Log::Warning(fmt::format(ALREADY_ENDED, ToString(Result), ToString(result)));
}

}  // namespace Kestrel
