#pragma once
// The lobby side of the master scene: the lobby screen with its song browser, the settings, the
// shop, the wheel, the rewards and their popups, drawn through the lobby camera and wired into
// the screen hub. Each screen's module builds its part.
namespace Engine::UI {
class Camera;
}
namespace Kestrel::UI {
class UIController;
}

namespace Kestrel::Scenes {

void BuildLobbySide(UI::UIController& hub, Engine::UI::Camera* lobbyCamera);

}  // namespace Kestrel::Scenes
