#pragma once
// Scene 1: the game entry, the content database, the player store, the screen hub and the lobby.
namespace Engine {
class Scene;
}
namespace Kestrel::Scenes {
void BuildMasterScene(Engine::Scene& scene);
}
