/*
 * Puts the gold shortage message on the wired toast, or logs a warning when there is no toast to
 * show it on, and reads back the text while it is up.
 */
#include "game/lobby/LobbyToast.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"

namespace Kestrel::UI::Lobby {

void LobbyToast::NotEnoughGolds(LobbyToast* lobbyToast) {
    if (!lobbyToast || !lobbyToast->toast) {
        Engine::Log::Warningf("Lobby", "no toast for: {}", NOT_ENOUGH_GOLDS);
        return;
    }
    lobbyToast->toast->Show(std::string(NOT_ENOUGH_GOLDS), SECONDS, ORANGE, Engine::UI::Toast::Position::Top);
}

std::string LobbyToast::Showing() const {
    if (!toast || !toast->isShowing()) return {};
    return toast->text();
}

}  // namespace Kestrel::UI::Lobby
