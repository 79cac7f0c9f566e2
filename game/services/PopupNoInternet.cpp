#include "game/services/PopupNoInternet.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Reachability.h"
#include "game/services/CorvidRemoteConfig.h"

namespace Kestrel::UI {

void PopupNoInternet::Update() {
    timeCheckInternet += Engine::Time::unscaledDeltaTime();
    if (timeCheckInternet < timeToCheckInternet) return;
    timeCheckInternet = 0;
    if (!CorvidRemoteConfig::GetBoolConfig(CorvidRemoteConfig::KEY_CHECK_INTERNET,
                                           CorvidRemoteConfig::DEFAULT_CHECK_INTERNET))
        return;
    Engine::Transform* panel = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    // The game freezes behind the panel by holding game time, not through the time scale: the
    // scale belongs to the game (a paused battle keeps it at 0), and coming back online must
    // not set a paused battle running.
    Engine::Application* app = Engine::Application::Current();
    if (Engine::Reachability::IsReachable()) {
        if (app) app->SetGameTimeHeld(false);
        timeToCheckInternet = interval;
        if (panel) panel->gameObject()->SetActive(false);
    } else {
        timeToCheckInternet = 1;
        if (panel) panel->gameObject()->SetActive(true);
        if (app) app->SetGameTimeHeld(true);
    }
}

}  // namespace Kestrel::UI
