#pragma once
// Registers the builders of the three scenes (loading, master, gameplay) by build index.
#include "game/flow/SceneIndex.h"

namespace Engine {
class SceneManager;
}

namespace Kestrel::Scenes {

void RegisterGameScenes(Engine::SceneManager& scenes);
// Forgets the templates the scenes registered (the run is over).
void UnregisterGameScenes();

}  // namespace Kestrel::Scenes
