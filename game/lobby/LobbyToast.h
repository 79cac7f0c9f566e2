#pragma once
// The lobby's short message: the song rows and the mashup panel tell the player they lack gold
// with it ("Not Enough Golds ", orange, top centre, 2 seconds).
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/util/Singleton.h"

namespace Engine::UI {
class Toast;
}

namespace Kestrel::UI::Lobby {

class LobbyToast final : public Engine::Behaviour, public SingleInstance<LobbyToast> {
public:
    static constexpr std::string_view NOT_ENOUGH_GOLDS = "Not Enough Golds ";
    static constexpr Engine::Color ORANGE = Engine::Color::Hex(0xFF9F1C);
    static constexpr float SECONDS = 2.0f;

    Engine::Ref<Engine::UI::Toast> toast;

    static void NotEnoughGolds();
    // What shows now (empty when nothing does): tests and the headless runner read it.
    static std::string Showing();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Kestrel::UI::Lobby
