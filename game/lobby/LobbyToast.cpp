#include "game/lobby/LobbyToast.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"

namespace Kestrel::UI::Lobby {

void LobbyToast::Awake() {
    RegisterInstance();
}

void LobbyToast::OnDestroy() {
    ClearInstance();
}

void LobbyToast::NotEnoughGolds() {
    if (!Instance() || !Instance()->toast) {
        Engine::Log::Warningf("Lobby", "no toast for: {}", NOT_ENOUGH_GOLDS);
        return;
    }
    Instance()->toast->Show(std::string(NOT_ENOUGH_GOLDS), SECONDS, ORANGE, Engine::UI::Toast::Position::Top);
}

std::string LobbyToast::Showing() {
    if (!Instance() || !Instance()->toast || !Instance()->toast->isShowing()) return {};
    return Instance()->toast->text();
}

}  // namespace Kestrel::UI::Lobby
