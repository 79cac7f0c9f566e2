/*
 * Gives the game-state actions their effects on entering and leaving: the base hook runs first,
 * then the Entered or Exited event, then the action's own sound or level work. The sound and level
 * managers are looked up at the moment of use, and a null one skips the effect while the state
 * change goes on.
 */
#include "game/core/fsm/KestrelFSMAction.h"

#include "engine/core/Log.h"
#include "game/core/SoundManager.h"
#include "game/core/fsm/InGameAction.h"
#include "game/core/fsm/LobbyAction.h"
#include "game/core/level/LevelManager.h"

namespace Kestrel::FSM {

void KestrelFSMAction::OnEnter() {
    FSMAction::OnEnter();
    if (Entered.HasHandlers()) Entered.Invoke();
}

void KestrelFSMAction::OnExit() {
    FSMAction::OnExit();
    if (Exited.HasHandlers()) Exited.Invoke();
}

namespace {
// A scene without a sound manager (or its template) stays silent rather than failing the state change.
SoundManager* Sound() {
    return SoundManager::Instance();
}
}  // namespace

void LobbyAction::OnEnter() {
    KestrelFSMAction::OnEnter();
    if (SoundManager* sound = Sound()) sound->PlayFxSound(SoundManager::GameSound::Lobby);
}

void LobbyAction::OnExit() {
    KestrelFSMAction::OnExit();
    if (SoundManager* sound = Sound()) sound->StopSound(SoundManager::GameSound::Lobby);
}

void InGameAction::OnEnter() {
    // Raises Entered before StartLevel, so its handlers cannot rely on anything the level sets up
    // on starting.
    KestrelFSMAction::OnEnter();
    if (LevelManager* level = LevelManager::Instance())
        level->StartLevel();
    else
        Engine::Log::Warningf("FSM", "in-game state entered with no level manager");
}

void InGameAction::OnExit() {
    KestrelFSMAction::OnExit();
    if (SoundManager* sound = Sound()) sound->StopSound(SoundManager::GameSound::Lobby);
}

}  // namespace Kestrel::FSM
