/*
 * Ties each scene's identifier and name to the function that builds it, so the scene manager can
 * construct scenes on request; the matching teardown clears the engine's shared resources.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "game/scenes/GameplaySceneBuilder.h"
#include "game/scenes/LoadingSceneBuilder.h"
#include "game/scenes/MasterSceneBuilder.h"

namespace Kestrel::Scenes {

void RegisterGameScenes(Engine::SceneManager& scenes) {
    scenes.Register(LOADING_SCENE, "Loading", BuildLoadingScene);
    scenes.Register(MASTER_SCENE, "Master", BuildMasterScene);
    scenes.Register(GAMEPLAY_SCENE, "Gameplay", BuildGameplayScene);
}

void UnregisterGameScenes() { Engine::Resources::Clear(); }

}  // namespace Kestrel::Scenes
