#pragma once
// The lobby's authored layout: the home screen with its stage, buttons and badges, the song
// browser's tabs, list and mashup panel, the row and tab templates, the settings popup and the
// lobby's toast; all wired into the screen hub.
namespace Engine::UI {
class Camera;
}
namespace Kestrel::UI {
class UIController;
}

namespace Kestrel::Scenes {

void BuildLobby(UI::UIController& hub, Engine::UI::Camera* lobbyCamera);

}  // namespace Kestrel::Scenes
