#pragma once
// Scene 0: the start-up loading screen and its manager.
namespace Engine {
class Scene;
}
namespace Kestrel::Scenes {
void BuildLoadingScene(Engine::Scene& scene);
}
