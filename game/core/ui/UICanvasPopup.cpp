/*
 * Hooks the background button once at creation, so btnBG must be set before OnCreated runs.
 */
#include "game/core/ui/UICanvasPopup.h"

#include "engine/ui/Button.h"

namespace Kestrel::UI {

void UICanvasPopup::OnCreated() {
    if (btnBG) btnBG->onClick.Subscribe([this] { OnClickBG(); });
}

}  // namespace Kestrel::UI
