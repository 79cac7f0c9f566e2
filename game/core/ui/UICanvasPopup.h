#pragma once
// A popup over a dimmed background; touching the background hides it directly, without the
// close extras (sound, advertisement) of the screen's own close action.
#include "game/core/ui/UICanvas.h"

namespace Engine::UI {
class Button;
}

namespace Kestrel::UI {

class UICanvasPopup : public UICanvas {
public:
    Engine::UI::Button* btnBG = nullptr;
    void OnClickBG() { Show(false, true); }

protected:
    void OnCreated() override;
};

}  // namespace Kestrel::UI
