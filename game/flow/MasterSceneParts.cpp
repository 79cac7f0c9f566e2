#include "game/flow/MasterSceneParts.h"

#include "engine/ui/Camera.h"
#include "game/flow/LobbySceneBuilder.h"
#include "game/flow/RewardsSceneBuilder.h"
#include "game/flow/UIController.h"

namespace Kestrel::Scenes {

// The lobby screens first; the rewards and the shop then attach to the lobby's buttons.
void BuildLobbySide(UI::UIController& hub, Engine::UI::Camera* lobbyCamera) {
    BuildLobby(hub, lobbyCamera);
    BuildRewards(hub, lobbyCamera);
}

}  // namespace Kestrel::Scenes
