#pragma once
// The practice set-up popup's layout (opened from a song row's Practice button).
namespace Engine::UI {
class Camera;
}
namespace Kestrel::UI {
class UIPractice;
}

namespace Kestrel::Scenes {

UI::UIPractice* BuildPracticeSetup(Engine::UI::Camera* lobbyCamera, int sortingOrder);

}  // namespace Kestrel::Scenes
