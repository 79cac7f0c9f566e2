#pragma once
// The lobby's little pictures drawn from shapes (buttons, badges, stars, the switch), in the art
// direction's chunky look: a fill colour and the dark outline. `Look` is what the screens keep as
// their "sprites": which picture and in which colour.
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace Kestrel::UI::Lobby {

class LobbyIcon final : public Engine::UI::Graphic {
public:
    enum class Kind {
        None,
        Star,
        Gear,
        Wheel,
        Shirt,
        Calendar,
        Gift,
        Coin,
        Play,
        Video,
        Lock,
        ChevronLeft,
        ChevronRight,
        SwitchOn,
        SwitchOff,
        Vibrate,
        Notice,
        Close,
        Speaker,
        MusicNote,
    };
    struct Look {
        Kind kind = Kind::None;
        Engine::Color color = Engine::Color::White();
    };

    Kind kind = Kind::None;
    Engine::Color outline = Engine::Color::Hex(0x0B0818);
    float outlineWidth = 5;

    LobbyIcon() { raycastTarget = false; }
    void SetLook(const Look& look) {
        kind = look.kind;
        color = look.color;
    }
    Look look() const { return {kind, color}; }

    void Draw(Engine::UI::UIDrawContext& context) override;
};

}  // namespace Kestrel::UI::Lobby
