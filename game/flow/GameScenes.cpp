/*
 * Binds each build index to a name and a builder function; this must happen before a scene is
 * loaded by its index.
 */
#include "game/flow/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "game/flow/GameplaySceneBuilder.h"
#include "game/flow/LoadingSceneBuilder.h"
#include "game/flow/MasterSceneBuilder.h"

namespace Kestrel::Scenes {

void RegisterGameScenes(Engine::SceneManager& scenes) {
    scenes.Register(LOADING_SCENE, "Loading", BuildLoadingScene);
    scenes.Register(MASTER_SCENE, "Master", BuildMasterScene);
    scenes.Register(GAMEPLAY_SCENE, "Gameplay", BuildGameplayScene);
}

void UnregisterGameScenes() {
    // The clear names no scene, so templates registered elsewhere, such as the waiting overlay's,
    // go as well.
    Engine::Resources::Clear();
}

}  // namespace Kestrel::Scenes
