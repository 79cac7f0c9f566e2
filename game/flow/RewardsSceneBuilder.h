#pragma once
// The reward and shop screens of the master scene: the skin shop, the lucky wheel, the daily
// reward, the online-time reward popup, the reminder notifications, and (when the lobby has not
// made them) the lobby characters and the gift box. Wired into the screen hub.
#include "engine/core/Math.h"

namespace Engine {
class Transform;
}
namespace Engine::UI {
class Camera;
}
namespace Kestrel {
class GiftBox;
}
namespace Kestrel::UI {
class UIController;
}

namespace Kestrel::Scenes {

void BuildRewards(UI::UIController& hub, Engine::UI::Camera* lobbyCamera);

// The gift box button (150 px round, its countdown under it, the glow and the badge) for the
// lobby's button row; `position` is its centre in the parent's rectangle from `anchor`.
GiftBox* BuildGiftBox(Engine::Transform* parent, Engine::Vector2 anchor, Engine::Vector2 position);

}  // namespace Kestrel::Scenes
