#pragma once
// Access to a camera. The engine has one audio listener for the whole run (Engine::AudioListener),
// so there is no per-camera listener to hand out.
#include "engine/core/Behaviour.h"

namespace Engine::UI {
class Camera;
}

namespace Kestrel {

class CameraController final : public Engine::Behaviour {
public:
    Engine::UI::Camera* camera = nullptr;
    Engine::UI::Camera* Camera() const { return camera; }
};

}  // namespace Kestrel
