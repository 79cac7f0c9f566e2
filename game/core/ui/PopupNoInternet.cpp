/*
 * Checks at intervals whether the network is reachable, if the remote config asks for it. While
 * offline it shows the first child and stops game time; once online it hides the child and
 * restores the time scale.
 */
#include "game/core/ui/PopupNoInternet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Reachability.h"
#include "game/services/CorvidRemoteConfig.h"

namespace Kestrel::UI {

void PopupNoInternet::Update() {
    // Unscaled time keeps counting at time scale 0; with scaled time the check would never run
    // again to lift the pause.
    timeCheckInternet += Engine::Time::unscaledDeltaTime();
    if (timeCheckInternet < timeToCheckInternet) return;
    timeCheckInternet = 0;
    if (!CorvidRemoteConfig::GetBoolConfig(CorvidRemoteConfig::KEY_CHECK_INTERNET,
                                           CorvidRemoteConfig::DEFAULT_CHECK_INTERNET))
        return;
    Engine::Transform* panel = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    if (Engine::Reachability::IsReachable()) {
        Engine::Time::SetTimeScale(1);
        timeToCheckInternet = interval;
        if (panel) panel->gameObject()->SetActive(false);
    } else {
        timeToCheckInternet = 1;
        if (panel) panel->gameObject()->SetActive(true);
        Engine::Time::SetTimeScale(0);
    }
}

}  // namespace Kestrel::UI
