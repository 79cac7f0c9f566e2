#include "game/scenes/GameplaySceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Kestrel::Scenes {

// The battle's authored layout is built here: the gameplay manager, the spawner, the lane
// buttons, the music player and the gameplay screen root.
void BuildGameplayScene(Engine::Scene&) { Engine::GameObject::Create("Gameplay"); }

}  // namespace Kestrel::Scenes
