#include "game/scenes/MasterSceneParts.h"

#include "engine/ui/Camera.h"
#include "game/core/ui/UIController.h"
#include "game/scenes/LobbySceneBuilder.h"
#include "game/scenes/RewardsSceneBuilder.h"

namespace Kestrel::Scenes {

// Each lobby-side screen's builder is called from here as it joins the game.
void BuildLobbySide(UI::UIController& hub, Engine::UI::Camera* lobbyCamera) {
    BuildLobby(hub, lobbyCamera);
    BuildRewards(hub, lobbyCamera);
}

}  // namespace Kestrel::Scenes
