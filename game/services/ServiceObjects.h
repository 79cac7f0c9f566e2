#pragma once
// The service layer's objects of the master scene, as the authored scene holds them: the ad
// facade with its mediation controller, and the service start-up object.
namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Kestrel {

class ServiceObjects {
public:
    // Builds them under `parent` (or at the root of the scene being built); returns the ad object.
    static Engine::GameObject* Build(Engine::Transform* parent = nullptr);
};

}  // namespace Kestrel
