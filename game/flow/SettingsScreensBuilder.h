#pragma once
// The screens the settings popup opens: "Keys" (lane key rebinding) and "Offset" (timing
// calibration). Each is a popup of its own over the lobby, hidden until opened.
#include <filesystem>

namespace Engine {
class Input;
}
namespace Engine::UI {
class Camera;
}
namespace Kestrel::UI {
class UICalibration;
class UIKeyBinding;
}  // namespace Kestrel::UI

namespace Kestrel::Scenes {

UI::UICalibration* BuildCalibration(Engine::UI::Camera* lobbyCamera, Engine::Input* input);
UI::UIKeyBinding* BuildKeyBinding(Engine::UI::Camera* lobbyCamera, Engine::Input* input,
                                  const std::filesystem::path& keysFile);

}  // namespace Kestrel::Scenes
