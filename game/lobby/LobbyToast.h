#pragma once
// The lobby's short message: the song rows and the mashup panel (wired to it by the lobby's
// builder) tell the player they lack gold with it ("Not Enough Golds ", orange, top centre, 2 seconds).
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Toast;
}

namespace Kestrel::UI::Lobby {

class LobbyToast final : public Engine::Behaviour {
public:
    static constexpr std::string_view NOT_ENOUGH_GOLDS = "Not Enough Golds ";
    static constexpr Engine::Color ORANGE = Engine::Color::Hex(0xFF9F1C);
    static constexpr float SECONDS = 2.0f;

    Engine::Ref<Engine::UI::Toast> toast;

    // Shows the lack of gold on `lobbyToast` (the one its caller was wired with; none is logged).
    static void NotEnoughGolds(LobbyToast* lobbyToast);
    // What shows now (empty when nothing does): tests read it.
    std::string Showing() const;
};

}  // namespace Kestrel::UI::Lobby
