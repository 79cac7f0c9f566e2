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
                                           CorvidRemoteConfig::DEFAULT_CHECK_INTERNET)) {
        // The check was switched off (a fetched value) after it had frozen the game: nothing
        // would ever thaw it, so it lets go now and stays out of the way.
        if (holdsGame_) Hold(false);
        return;
    }
    if (Engine::Reachability::IsReachable()) {
        timeToCheckInternet = interval;
        Hold(false);
    } else {
        timeToCheckInternet = 1;
        Hold(true);
    }
}

void PopupNoInternet::OnDestroy() {
    if (holdsGame_) Hold(false);
}

void PopupNoInternet::Hold(bool hold) {
    Engine::Transform* panel = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    if (panel) panel->gameObject()->SetActive(hold);
    // The game freezes behind the panel by holding game time, not through the time scale: the
    // scale belongs to the game (a paused battle keeps it at 0), and coming back online must
    // not set a paused battle running.
    if (Engine::Application* app = Engine::Application::Current()) app->SetGameTimeHeld(hold);
    holdsGame_ = hold;
}

}  // namespace Kestrel::UI
