#pragma once
// Scene 2: the battle, added on top of the master scene at start-up and kept for the run.
namespace Engine {
class Scene;
}
namespace Kestrel::Scenes {
void BuildGameplayScene(Engine::Scene& scene);
}
